#pragma once
// The child window that fills the main frame. Its creation creates the scenario host, loads
// the scenario DLL and starts the scenario thread; afterwards it serves the scenario on the
// main thread (movies, window state, requests sent by scenario code), answers the host's
// close query, and closes the main frame once the scenario thread has ended.
//
//   FCDesertClient.cpp          creation, the scenario's end, window state, close query, editor
//   FCDesertClientMovies.cpp    the movie requests and the movie window's notices
//   FCDesertClientInput.cpp     the name entry and the text-input box

#include "core/window/FCChildWindow.h"

class FCDesert;
class FCLayerViewport;
class FCOasys;
class UxWmvWindow;

class FCDesertClient : public FCChildWindow {
public:
    // Requests sent by scenario code (wParam, lParam as noted).
    enum : UINT {
        msgNameEntry = 0x459,        // FCNameEntryRequest*
        msgTextInput = 0x45A,        // FCTextInputRequest*
        msgMoviePlay = 0x45B,        // file name or null, owner or FCMovieRequest*
        msgMovieStop = 0x45C,
        msgMaximize = 0x45D,
        msgRestore = 0x45E,
        msgFrameState = 0x45F,       // bool* maximised, int* window width
        msgActiveWindow = 0x460,     // HWND* receiving the active window
    };
    // The system sound-effect settings, for the table the scenario code handed the host.
    enum : UINT { msgSoundEffectSettings = 0x8003 };
    // Requests of the external layout-editing tool: 0x8014 with a code in wParam.
    enum : UINT { msgEditorRequest = 0x8014 };
    enum : WPARAM {
        editorSetFilePath = 12345,    // lParam a file path; kept with the extension ".hbx"
        editorSetValue = 12346,       // lParam the frame's editor value
        editorWatchMap = 12347,       // answers the register-watch map while the viewer is open
        editorRefreshWatch = 12348,   // refreshes the open register viewer
    };

    FCDesertClient(HWND parent, FCDesert* frame);
    ~FCDesertClient() override;                                                     // 0: deletes the host
    UINT getClassStyle() const override;                                            // 14
    HBRUSH getBackground() const override;                                          // 19
    // Throws CannotLoadException when the scenario DLL cannot be loaded.
    void onCreated() override;                                                      // 35
    LRESULT onUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override;     // 41
    LRESULT onAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;      // 42
    LRESULT onSize(WPARAM wParam, LPARAM lParam) override;                          // 71
    LRESULT onEraseBkgnd(WPARAM wParam, LPARAM lParam) override;                    // 94

    FCOasys* getHost() const { return m_host; }
    UxWmvWindow* getMovieWindow() const { return m_movieWindow; }
    void* getMovieOwner() const { return m_movieOwner; }
    // The main layer viewport the launch record names, or null.
    FCLayerViewport* mainLayerViewport() const;
    // The main layer viewport is shown scaled in an output window.
    bool hasProxyView() const;

private:
    // 0x459 and 0x45A: the modal loops over a request record (written back); nothing for a
    // record outside this process's memory.
    LRESULT runNameEntry(WPARAM request);
    LRESULT runTextInput(WPARAM request);
    // The host's layer viewport at that address, or null.
    FCLayerViewport* findLayerViewport(const FCLayerViewport* asked) const;
    // 0x45B: a file name (or null) and the owner, or a request record when there is no name.
    LRESULT startMovie(const void* fileName, LPARAM ownerOrRequest);
    // 0x45C, and the movie window's end or skip notice.
    void stopMovie();
    void deleteMovieWindow();
    void showMainView(bool shown);
    LRESULT answerCloseQuery(WPARAM guard);
    LRESULT answerFrameState(WPARAM maximized, LPARAM width);
    // Dialog 181 over this window, then the frame saves the table; nothing without one.
    void showSoundEffectSettings();
    // False for a code that goes to the default procedure.
    bool answerEditorRequest(WPARAM code, LPARAM argument, LRESULT& answer);

    FCOasys* m_host;               // owned; null until the window is created
    UxWmvWindow* m_movieWindow;    // owned; null while no movie plays
    FCDesert* m_frame;             // borrowed from the main frame, which owns this window
    void* m_movieOwner;            // borrowed; set: stopping the movie shows the main view again

    friend struct LayoutCheck<FCDesertClient>;
};
template<> struct LayoutCheck<FCDesertClient> {
    LAYOUT_SIZE(FCDesertClient, 100);
    LAYOUT_OFFSET(FCDesertClient, m_host, 84);
    LAYOUT_OFFSET(FCDesertClient, m_movieWindow, 88);
    LAYOUT_OFFSET(FCDesertClient, m_frame, 92);
    LAYOUT_OFFSET(FCDesertClient, m_movieOwner, 96);
};
