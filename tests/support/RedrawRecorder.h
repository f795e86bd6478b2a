#pragma once
// A window class of any kind whose redraw slot (4), update slot (5) and invalidate slot (7)
// keep what they were asked for, in order, before doing their work: effects are checked by
// the rectangles they paint, never by time. Invalidations and updates that a redraw makes
// itself are not counted.

#include "core/values/FCRect.h"

#include "core/Win32.h"

#include <ostream>
#include <utility>
#include <vector>

// GoogleTest shows rectangles by their edges.
inline void PrintTo(const FCRect& rect, std::ostream* out)
{
    *out << "(" << rect.left() << ", " << rect.top() << ", " << rect.right() << ", " << rect.bottom() << ")";
}

template<class Window> class RedrawRecorder : public Window {
public:
    template<class... Arguments> explicit RedrawRecorder(Arguments&&... arguments)
        : Window(std::forward<Arguments>(arguments)...)
    {
    }

    void redraw(const RECT* rect, BOOL erase) override
    {
        if (rect != nullptr) {
            m_painted.push_back(FCRect(*rect));
            m_pieces.push_back(FCRect(*rect));
        }
        ++m_inRedraw;
        Window::redraw(rect, erase);
        --m_inRedraw;
    }

    void invalidate(const RECT* rect, BOOL erase) override
    {
        if (m_inRedraw == 0 && rect != nullptr) {
            m_invalidated.push_back(FCRect(*rect));
            m_pieces.push_back(FCRect(*rect));
        }
        Window::invalidate(rect, erase);
    }

    void update() override
    {
        if (m_inRedraw == 0)
            m_updates.push_back(m_pieces.size());
        Window::update();
    }

    const std::vector<FCRect>& painted() const { return m_painted; }
    const std::vector<FCRect>& invalidated() const { return m_invalidated; }
    // Both, in call order: every rectangle the window was asked to show.
    const std::vector<FCRect>& pieces() const { return m_pieces; }
    // For each update outside slot 4, how many pieces had been asked for before it.
    const std::vector<size_t>& updates() const { return m_updates; }
    void clearRecords()
    {
        m_painted.clear();
        m_invalidated.clear();
        m_pieces.clear();
        m_updates.clear();
    }

private:
    std::vector<FCRect> m_painted;       // slot 4, in call order
    std::vector<FCRect> m_invalidated;   // slot 7 outside slot 4
    std::vector<FCRect> m_pieces;        // slot 4 and slot 7 outside it
    std::vector<size_t> m_updates;       // slot 5 outside slot 4
    int m_inRedraw = 0;
};
