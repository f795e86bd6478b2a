#pragma once
// A scenario window (type 37) that the window thread makes on request: it holds an MCI
// window for one AVI file at a given place in the view. Scenario code sends it 0x730 to
// play the file to the end and 0x731 to stop; every MCI notification (the end, or the
// abort a stop causes) becomes one space-key press for the view's parent, which an armed
// input wait takes as a click, and signals the view's event. It lives on the window thread.

#include "engine/movie/FCMciWnd.h"

#include "core/window/FCChildWindow.h"
#include "core/threads/FCEvent.h"

class FCAviView : public FCChildWindow {
public:
    enum : UINT {
        msgPlay = 0x730,   // play to the end
        msgStop = 0x731,
    };

    FCAviView(HWND parent, const FCString& name, const FCRect& rect);

    // clang-format off
    ~FCAviView() override;                                                        // 0
    int getTypeId() const override;                                               // 1: 37
    const char* getClassName() const override;                                    // 21: "FCAviView"
    const char* getTitle() const override;                                        // 24: "FCAviView"
    void onCreated() override;                                                    // 35: opens the MCI window
    LRESULT onUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override;   // 41: 0x730, 0x731
    LRESULT onMciNotify(WPARAM wParam, LPARAM lParam) override;                   // 93
    // clang-format on

    // The file as a full path (relative names in the current directory).
    void setFile(const char* name);
    // Where the MCI window goes in the view; set before the window is created.
    void setPosition(int x, int y)
    {
        m_x = x;
        m_y = y;
    }
    void close();

    FCMciWnd& mciWindow() { return m_mciWindow; }
    FCEvent& event() { return m_event; }
    const FCString& movieFile() const { return m_movieFile; }

private:
    // clang-format off
    FCMciWnd m_mciWindow;   // the MCI window, a child of this view
    FCEvent m_event;        // manual reset; made signalled, signalled at every notification
    FCString m_movieFile;   // unit 256; the AVI file's full path
    int m_x;                // client coordinates of the MCI window; 0 at construction
    int m_y;
    // clang-format on

    friend struct LayoutCheck<FCAviView>;
};
template<> struct LayoutCheck<FCAviView> {
    LAYOUT_SIZE(FCAviView, 124);
    LAYOUT_OFFSET(FCAviView, m_mciWindow, 84);
    LAYOUT_OFFSET(FCAviView, m_event, 96);
    LAYOUT_OFFSET(FCAviView, m_movieFile, 104);
    LAYOUT_OFFSET(FCAviView, m_x, 116);
    LAYOUT_OFFSET(FCAviView, m_y, 120);
};
