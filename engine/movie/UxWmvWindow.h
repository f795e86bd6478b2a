#pragma once
// A child window that plays any file the system's DirectShow can render, with the video
// inside itself. The client window makes one on the main thread for each movie the
// scenario asks for and deletes it when the movie stops. The window tells its parent once
// per play, with WM_GRAPHNOTIFY: wParam 1 when the movie ended, 2 when the player clicked
// after the skip-lock time or the graph reported a user abort. Failures come back as a
// result code and as traces on the debugger output.
//
// Everything here runs on the thread that made the window; COM is initialised for it by the
// constructor. DirectShow reaches the window only through the posted WM_GRAPHNOTIFY.
//
//   UxWmvWindow.cpp         construction, play, stop, clicks and graph events
//   UxWmvWindowGraph.cpp    building the graph, the video window, releasing, traces

#include "core/window/FCChildWindow.h"

#include <cstdarg>
#include <cstddef>

struct IGraphBuilder;
struct IMediaControl;
struct IMediaEventEx;
struct IVideoWindow;
struct IBasicVideo;
struct IBasicAudio;

class UxWmvWindow : public FCChildWindow {
public:
    enum : UINT { msgGraphNotify = 0x8009 };   // to this window from the graph, and noted to the parent
    enum : WPARAM {
        noticeEnded = 1,     // EC_COMPLETE
        noticeSkipped = 2,   // a click after the skip-lock time, or EC_USERABORT
    };
    enum : int {
        stateStopped = 0,
        stateRunning = 2,
        stateClosed = 3,
    };
    // Results of play.
    enum : int {
        resultPlaying = 0,
        resultNoCom = 1,            // COM could not be initialised on this thread; nothing was tried
        resultNoGraph = 2,          // the filter graph could not be created
        resultCannotRender = 3,     // format, media type or source filter, or no filter chain connects
        resultOutOfMemory = 4,      // RenderFile ran out of memory
        resultOtherFailure = 5,     // anything else, a name too long for the graph included
    };
    enum : int { wideNameUnits = 520 };   // the name must convert to fewer UTF-16 units
    enum : size_t { traceBytes = 512 };

    UxWmvWindow(HWND parent, int x, int y, int width, int height);

    // clang-format off
    ~UxWmvWindow() override;                                                      // 0: closes, then CoUninitialize
    int getTypeId() const override;                                               // 1: 21
    const char* getClassName() const override;                                    // 21: "UxWmvWindow"
    DWORD getStyle() const override;                                              // 25: WS_CHILD | WS_CLIPCHILDREN
    int getShowCommand() const override;                                          // 33: SW_HIDE; the owner shows it
    LRESULT onAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;    // 42: graph events
    LRESULT onLButtonDown(WPARAM wParam, LPARAM lParam) override;                 // 54: the skip click
    // clang-format on

    void setSkipLockTime(unsigned milliseconds) { m_skipLockMs = milliseconds; }
    // Plays file at volume (0 silent to 256 full); the int in between is not used. The
    // result code; the window is closed again on any failure.
    int play(const char* file, int unused, int volume);
    void stop();
    void close();

    // The steps of play and stop.
    HRESULT render(const char* file);
    void checkVideoVisible();
    HRESULT initVideoWindow(int unused1, int unused2);
    void releaseGraph();
    // Formats into a buffer of traceBytes and writes it to the debugger output.
    static void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Hundredths of a decibel for a volume of the 0-to-256 scale: (volume - 256) * 10000 /
    // 256, truncated toward zero, computed without overflow and held to the int range.
    static int volumeFromScale(int volume);
    // A click skips once more than skipLockMs have passed since startMs (unsigned, so the
    // millisecond clock may wrap in between).
    static bool clickSkips(DWORD nowMs, DWORD startMs, DWORD skipLockMs);
    // The result code of a failed RenderFile and the text its trace gives.
    static int renderFailure(HRESULT result, const char** text);
    // vsnprintf into buffer: never more than bytes, always terminated (bytes > 0). The length
    // the whole text would have had.
    static int formatTrace(char* buffer, size_t bytes, const char* format, va_list arguments);

    int state() const { return m_state; }
    int resultCode() const { return m_result; }
    int volume() const { return m_volume; }
    bool hasNoVideo() const { return m_noVideo != 0; }
    bool isNotified() const { return m_notified != 0; }
    IGraphBuilder* graph() const { return pGB; }

private:
    // clang-format off
    int m_state;            // stateClosed, stateRunning or stateStopped; stateClosed at construction
    int m_volume;           // hundredths of a decibel for put_Volume: 0 full, -10000 silent
    BYTE m_noVideo;         // 1: the graph has no usable video window (a sound-only file)
    BYTE m_comReady;        // 1: the constructor's CoInitialize succeeded
    int m_clipWidth;        // pixels; the video is placed at (0, 0) with this size
    int m_clipHeight;       // pixels
    int m_result;           // the result code of the last play
    IGraphBuilder* pGB;     // owned reference; null while not held
    IMediaControl* pMC;     // owned reference
    IMediaEventEx* pME;     // owned reference
    IVideoWindow* pVW;      // owned reference
    IBasicVideo* pBV;       // owned reference
    IBasicAudio* pBA;       // owned reference
    DWORD m_skipLockMs;     // ms after the start before a click skips; 0 at construction
    DWORD m_startTime;      // timeGetTime when the graph began to run
    BYTE m_notified;        // 1: the parent has had its notice for this play; 1 at construction
    // clang-format on

    bool canNotifyParent() { return isLive() && getParent() != nullptr; }
    HRESULT queryInterfaces();
    HRESULT setUpVideoWindow();

    friend struct LayoutCheck<UxWmvWindow>;
};
template<> struct LayoutCheck<UxWmvWindow> {
    LAYOUT_SIZE(UxWmvWindow, 144);
    LAYOUT_OFFSET(UxWmvWindow, m_state, 84);
    LAYOUT_OFFSET(UxWmvWindow, m_volume, 88);
    LAYOUT_OFFSET(UxWmvWindow, m_noVideo, 92);
    LAYOUT_OFFSET(UxWmvWindow, m_comReady, 93);
    LAYOUT_OFFSET(UxWmvWindow, m_clipWidth, 96);
    LAYOUT_OFFSET(UxWmvWindow, m_clipHeight, 100);
    LAYOUT_OFFSET(UxWmvWindow, m_result, 104);
    LAYOUT_OFFSET(UxWmvWindow, pGB, 108);
    LAYOUT_OFFSET(UxWmvWindow, pMC, 112);
    LAYOUT_OFFSET(UxWmvWindow, pME, 116);
    LAYOUT_OFFSET(UxWmvWindow, pVW, 120);
    LAYOUT_OFFSET(UxWmvWindow, pBV, 124);
    LAYOUT_OFFSET(UxWmvWindow, pBA, 128);
    LAYOUT_OFFSET(UxWmvWindow, m_skipLockMs, 132);
    LAYOUT_OFFSET(UxWmvWindow, m_startTime, 136);
    LAYOUT_OFFSET(UxWmvWindow, m_notified, 140);
};
