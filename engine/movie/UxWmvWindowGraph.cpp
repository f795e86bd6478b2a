// UxWmvWindow: building the filter graph for a file, placing its video window, releasing
// the graph, and the traces on the debugger output.

#include "engine/movie/UxWmvWindow.h"

#include "core/system/UxOsVersion.h"

#include <mmsystem.h>
#include <dshow.h>

#include <cstdio>
#include <cstring>

namespace {

struct RenderFailure {
    HRESULT result;
    int code;
    const char* text;
};

// clang-format off
const RenderFailure renderFailures[] = {
    {E_ABORT,                          UxWmvWindow::resultOtherFailure, "操作が中止された"},
    {E_POINTER,                        UxWmvWindow::resultOtherFailure, "NULL ポインタ引数"},
    {VFW_E_NOT_FOUND,                  UxWmvWindow::resultCannotRender, "オブジェクトまたは名前が見つからなかった"},
    {VFW_E_CANNOT_CONNECT,             UxWmvWindow::resultCannotRender, "接続を確立する中間フィルタの組み合わせが見つからなかった"},
    {VFW_E_CANNOT_RENDER,              UxWmvWindow::resultCannotRender, "ストリームをレンダリングするフィルタの組み合わせが見つからなかった"},
    {VFW_E_INVALID_FILE_FORMAT,        UxWmvWindow::resultCannotRender, "ファイル フォーマットが無効"},
    {VFW_E_UNKNOWN_FILE_TYPE,          UxWmvWindow::resultCannotRender, "このファイルのメディアタイプが認識されない"},
    {VFW_E_CANNOT_LOAD_SOURCE_FILTER,  UxWmvWindow::resultCannotRender, "このファイルのソースフィルタをロードできない"},
    {VFW_E_NOT_IN_GRAPH,               UxWmvWindow::resultOtherFailure, "フィルタグラフに存在しないオブジェクトに要求された関数を実行できない"},
    {VFW_E_UNSUPPORTED_STREAM,         UxWmvWindow::resultCannotRender, "未対応のフォーマットのため再生できません"},
    {E_OUTOFMEMORY,                    UxWmvWindow::resultOutOfMemory,  "メモリ不足"},
    {E_INVALIDARG,                     UxWmvWindow::resultOtherFailure, "引数が無効"},
};
// clang-format on
const char* const unknownRenderFailure = "原因不明なエラーが発生しました。";

// Queries one interface of the graph into out; the failure is traced with its call's text.
template<class Interface> HRESULT queryInto(IGraphBuilder* graph, REFIID id, Interface*& out, const char* failure)
{
    HRESULT result = graph->QueryInterface(id, reinterpret_cast<void**>(&out));
    if (FAILED(result)) {
        out = nullptr;
        UxWmvWindow::trace(failure, static_cast<unsigned>(result));
    }
    return result;
}

// S_OK when the file opens as the graph's file reader opens it, else the system's error as an
// HRESULT. Windows 9x opens no UTF-16 name, takes no delete sharing and reads no disk file
// overlapped: there the ANSI name opens with read sharing.
HRESULT openableByReader(const char* name, const WCHAR* wideName)
{
    HANDLE file = UxOsVersion().isAtLeast(-1, 0)
        ? CreateFileW(wideName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
              FILE_FLAG_OVERLAPPED, nullptr)
        : CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return HRESULT_FROM_WIN32(GetLastError());
    CloseHandle(file);
    return S_OK;
}

template<class Interface> void releaseInto(Interface*& held)
{
    if (held != nullptr) {
        held->Release();
        held = nullptr;
    }
}

} // namespace

int UxWmvWindow::renderFailure(HRESULT result, const char** text)
{
    for (const RenderFailure& failure : renderFailures) {
        if (failure.result == result) {
            *text = failure.text;
            return failure.code;
        }
    }
    *text = unknownRenderFailure;
    return resultOtherFailure;
}

HRESULT UxWmvWindow::render(const char* file)
{
    // The graph takes the name as UTF-16; a name that does not fit is refused whole rather
    // than handed on unterminated.
    WCHAR wideName[wideNameUnits];
    if (file == nullptr || MultiByteToWideChar(CP_ACP, 0, file, -1, wideName, wideNameUnits) == 0) {
        m_result = resultOtherFailure;
        trace("MultiByteToWideChar(): the file name does not fit in %d UTF-16 units\r\n", wideNameUnits);
        return E_INVALIDARG;
    }

    // A file the graph's reader cannot open is refused before there is a graph: the system's
    // DirectShow leaves the reader of such a file behind with its thread, so every request of
    // a missing movie would cost a thread for the rest of the run. Answered as RenderFile
    // answers it. An address the graph reads through a source of its own goes to it as it is.
    HRESULT result = std::strstr(file, "://") != nullptr ? S_OK : openableByReader(file, wideName);
    if (FAILED(result)) {
        const char* text = nullptr;
        m_result = renderFailure(result, &text);
        trace("CreateFile(hr=0x%x):%s\r\n", static_cast<unsigned>(result), text);
        return result;
    }

    result = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
        reinterpret_cast<void**>(&pGB));
    if (FAILED(result)) {
        pGB = nullptr;
        m_result = resultNoGraph;
        trace("FAILED(hr=0x%x) in CoCreateInstance(CLSID_FilterGraph, NULL, CLSCTX_INPROC_SERVER, IID_IGraphBuilder, "
              "(void **)&pGB)\n",
            static_cast<unsigned>(result));
        return result;
    }

    result = pGB->RenderFile(wideName, nullptr);
    if (FAILED(result)) {
        const char* text = nullptr;
        m_result = renderFailure(result, &text);
        trace("RenderFile():%s\r\n", text);
        return result;
    }

    m_result = resultOtherFailure;
    result = queryInterfaces();
    if (FAILED(result))
        return result;

    result = pBA->put_Volume(m_volume);
    if (FAILED(result)) {
        trace("FAILED(hr=0x%x) in pBA->put_Volume(m_volume)\n", static_cast<unsigned>(result));
        // A file without a sound renderer plays on.
        if (result != E_NOTIMPL)
            return result;
    }

    checkVideoVisible();

    result = pME->SetNotifyWindow(reinterpret_cast<OAHWND>(m_handle), msgGraphNotify, 0);
    if (FAILED(result)) {
        trace("FAILED(hr=0x%x) in pME->SetNotifyWindow((OAHWND)hwnd(), WM_GRAPHNOTIFY, 0)\n",
            static_cast<unsigned>(result));
        return result;
    }

    if (m_noVideo == 0) {
        result = setUpVideoWindow();
        if (FAILED(result))
            return result;
    }

    result = pMC->Run();
    if (FAILED(result)) {
        trace("FAILED(hr=0x%x) in pMC->Run()\n", static_cast<unsigned>(result));
        return result;
    }
    m_state = stateRunning;
    m_startTime = timeGetTime();
    m_result = resultPlaying;
    return result;
}

HRESULT UxWmvWindow::queryInterfaces()
{
    HRESULT result = queryInto(pGB, IID_IMediaControl, pMC,
        "FAILED(hr=0x%x) in pGB->QueryInterface(IID_IMediaControl, (void **)&pMC)\n");
    if (SUCCEEDED(result))
        result = queryInto(pGB, IID_IMediaEventEx, pME,
            "FAILED(hr=0x%x) in pGB->QueryInterface(IID_IMediaEventEx, (void **)&pME)\n");
    if (SUCCEEDED(result))
        result = queryInto(pGB, IID_IVideoWindow, pVW,
            "FAILED(hr=0x%x) in pGB->QueryInterface(IID_IVideoWindow, (void **)&pVW)\n");
    if (SUCCEEDED(result))
        result = queryInto(pGB, IID_IBasicVideo, pBV,
            "FAILED(hr=0x%x) in pGB->QueryInterface(IID_IBasicVideo, (void **)&pBV)\n");
    if (SUCCEEDED(result))
        result = queryInto(pGB, IID_IBasicAudio, pBA,
            "FAILED(hr=0x%x) in pGB->QueryInterface(IID_IBasicAudio, (void **)&pBA)\n");
    return result;
}

void UxWmvWindow::checkVideoVisible()
{
    if (pVW == nullptr || pBV == nullptr) {
        m_noVideo = 1;
        return;
    }
    m_noVideo = 0;
    long visible = 0;
    HRESULT result = pVW->get_Visible(&visible);
    if (result == E_NOINTERFACE)
        m_noVideo = 1;
    else if (FAILED(result))
        trace("Failed(%08lx) : IVideoWindow::get_Visible()!\r\n", static_cast<unsigned long>(result));
}

HRESULT UxWmvWindow::setUpVideoWindow()
{
    const OAHWND self = reinterpret_cast<OAHWND>(m_handle);
    HRESULT result = pVW->put_Owner(self);
    if (FAILED(result)) {
        trace("FAILED(hr=0x%x) in pVW->put_Owner((OAHWND)hwnd())\n", static_cast<unsigned>(result));
        return result;
    }
    // Clicks on the video reach this window.
    result = pVW->put_MessageDrain(self);
    if (FAILED(result)) {
        trace("FAILED(hr=0x%x) in pVW->put_MessageDrain((OAHWND)hwnd())\n", static_cast<unsigned>(result));
        return result;
    }
    result = pVW->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    if (FAILED(result)) {
        trace("FAILED(hr=0x%x) in pVW->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)\n",
            static_cast<unsigned>(result));
        return result;
    }
    result = initVideoWindow(1, 1);
    if (FAILED(result))
        trace("FAILED(hr=0x%x) in initVideoWindow(1, 1)\n", static_cast<unsigned>(result));
    return result;
}

HRESULT UxWmvWindow::initVideoWindow(int, int)
{
    if (pBV == nullptr)
        return S_OK;
    long width = 0, height = 0;
    if (pBV->GetVideoSize(&width, &height) == E_NOINTERFACE)
        return S_OK;
    // The video fills the window whatever its own size.
    HRESULT result = pVW->SetWindowPosition(0, 0, m_clipWidth, m_clipHeight);
    if (FAILED(result))
        trace("FAILED(hr=0x%x) in pVW->SetWindowPosition(0, 0, m_clipWidth, m_clipHeight)\n",
            static_cast<unsigned>(result));
    return result;
}

void UxWmvWindow::releaseGraph()
{
    if (pVW != nullptr) {
        pVW->put_Visible(OAFALSE);
        pVW->put_Owner(0);
    }
    if (pME != nullptr)
        pME->SetNotifyWindow(0, 0, 0);
    releaseInto(pBA);
    releaseInto(pBV);
    releaseInto(pVW);
    releaseInto(pME);
    releaseInto(pMC);
    releaseInto(pGB);
    m_state = stateClosed;
}

int UxWmvWindow::formatTrace(char* buffer, size_t bytes, const char* format, va_list arguments)
{
    int length = std::vsnprintf(buffer, bytes, format, arguments);
    if (bytes != 0)
        buffer[bytes - 1] = '\0';   // some runtimes leave a cut text unterminated
    return length;
}

void UxWmvWindow::trace(const char* format, ...)
{
    char buffer[traceBytes];
    va_list arguments;
    va_start(arguments, format);
    formatTrace(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    OutputDebugStringA(buffer);
}
