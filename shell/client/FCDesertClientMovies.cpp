// FCDesertClient: the movie requests of the scenario (0x45B, 0x45C) and the movie window's
// end and skip notices (0x8009), all on the main thread.

#include "shell/client/FCDesertClient.h"

#include "shell/client/FCMovieRequest.h"

#include "engine/host/FCOasys.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/movie/UxWmvWindow.h"

#include "core/system/OwnMemory.h"

#include <new>

namespace {

// clang-format off
const int defaultVolume = 192;
const DWORD showPauseMs = 300;        // the graph's first frames come up before the window shows
const int movieNameLimit = 0x10000;   // bytes searched for a name's end; a long name is the player's to refuse
// clang-format on

// The parts of a request record that lie in readable memory of this process, copied out.
struct MovieRequestCopy {
    void* owner;
    FCString file;
    int volume;
    int skipLockMs;
    FCRect rect;
};

bool copyRequest(const void* address, MovieRequestCopy& out)
{
    if (!ownMemory::isReadable(address, sizeof(FCMovieRequest)))
        return false;
    const FCMovieRequest* request = static_cast<const FCMovieRequest*>(address);
    if (!ownMemory::readString(request->m_file, movieNameLimit, out.file))
        return false;
    out.owner = request->m_owner;
    out.volume = request->m_volume;
    out.skipLockMs = request->m_skipLockMs;
    const RECT& asked = request->m_rect.rect();
    out.rect = FCRect(asked.left, asked.top, asked.right, asked.bottom);
    return true;
}

} // namespace

LRESULT FCDesertClient::startMovie(const void* fileName, LPARAM ownerOrRequest)
{
    FCRect rect = FCRect().setXYWH(0, 0, getWindowWidth(), getWindowHeight());
    deleteMovieWindow();

    MovieRequestCopy request = {reinterpret_cast<void*>(ownerOrRequest), FCString(), defaultVolume, 0, FCRect()};
    if (fileName != nullptr) {
        if (!ownMemory::readText(fileName, movieNameLimit, request.file))
            return -1;
    } else if (ownerOrRequest == 0 || !copyRequest(reinterpret_cast<const void*>(ownerOrRequest), request)) {
        return -1;
    } else if (!request.rect.isEmpty()) {
        rect = request.rect;
    }

    m_movieWindow = new (std::nothrow) UxWmvWindow(getHandle(), rect.left(), rect.top(), rect.width(), rect.height());
    if (m_movieWindow == nullptr)
        return -1;
    // Without its window the graph would open a video window of its own on the desktop.
    if (!m_movieWindow->create()) {
        deleteMovieWindow();
        return -1;
    }
    m_movieWindow->setSkipLockTime(static_cast<unsigned>(request.skipLockMs));
    int result = m_movieWindow->play(request.file.text(), 1, request.volume);
    m_movieOwner = request.owner;
    if (result != UxWmvWindow::resultPlaying) {
        deleteMovieWindow();
        return result;
    }
    Sleep(showPauseMs);
    m_movieWindow->show(SW_SHOWNORMAL);
    showMainView(false);
    return 0;
}

void FCDesertClient::stopMovie()
{
    if (m_movieWindow != nullptr) {
        if (m_movieOwner != nullptr) {
            showMainView(true);
            m_movieWindow->hide();
            Sleep(showPauseMs);
        }
        deleteMovieWindow();
    }
    m_movieOwner = nullptr;
}

void FCDesertClient::deleteMovieWindow()
{
    if (m_movieWindow == nullptr)
        return;
    UxWmvWindow* window = m_movieWindow;
    m_movieWindow = nullptr;
    window->close();
    delete window;
}

// The main layer viewport (named by the launch record) and its output window are hidden
// while a movie plays and shown again at its stop.
void FCDesertClient::showMainView(bool shown)
{
    FCLayerViewport* view = mainLayerViewport();
    if (view == nullptr)
        return;
    if (shown)
        view->showWindows();
    else
        view->hideWindows();
}
