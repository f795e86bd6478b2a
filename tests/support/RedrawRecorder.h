#pragma once
// A window class of any kind whose redraw slot (4) and invalidate slot (7) keep what they
// were asked for, in order, before doing their work: effects are checked by the rectangles
// they paint, never by time. Invalidations that a redraw makes itself are not counted.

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
        if (rect != nullptr)
            m_painted.push_back(FCRect(*rect));
        ++m_inRedraw;
        Window::redraw(rect, erase);
        --m_inRedraw;
    }

    void invalidate(const RECT* rect, BOOL erase) override
    {
        if (m_inRedraw == 0 && rect != nullptr)
            m_invalidated.push_back(FCRect(*rect));
        Window::invalidate(rect, erase);
    }

    const std::vector<FCRect>& painted() const { return m_painted; }
    const std::vector<FCRect>& invalidated() const { return m_invalidated; }
    void clearRecords()
    {
        m_painted.clear();
        m_invalidated.clear();
    }

private:
    std::vector<FCRect> m_painted;       // slot 4, in call order
    std::vector<FCRect> m_invalidated;   // slot 7 outside slot 4
    int m_inRedraw = 0;
};
