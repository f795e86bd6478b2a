/*
 * Plays one AVI file through an MCI window held as a child. setFile and setPosition only store
 * values that onCreated reads, so both belong before the window's creation; after it, messages
 * drive play and stop.
 */
#include "engine/movie/FCAviView.h"

#include "core/files/FCPathName.h"

FCAviView::FCAviView(HWND parent, const FCString& name, const FCRect& rect)
    : FCChildWindow(parent, name, rect), m_movieFile(256), m_x(0), m_y(0)
{
    m_event.create(TRUE, TRUE);
}

FCAviView::~FCAviView()
{
    close();
}

int FCAviView::getTypeId() const
{
    return 37;
}

const char* FCAviView::getClassName() const
{
    return "FCAviView";
}

const char* FCAviView::getTitle() const
{
    return "FCAviView";
}

void FCAviView::setFile(const char* name)
{
    FCPathName path;
    path.set(name);
    m_movieFile = path.path();
}

void FCAviView::onCreated()
{
    // The parent handle exists only once this view is created, and open makes its window with it,
    // so setParent comes first.
    m_mciWindow.setParent(getHandle(), GetModuleHandleA(nullptr));
    // A file that does not open leaves the view without a device; nothing is reported.
    m_mciWindow.open(m_movieFile.text(), m_x, m_y);
}

LRESULT FCAviView::onUserMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case msgPlay:
        m_mciWindow.play();
        return 0;
    case msgStop:
        m_mciWindow.stop();
        return 0;
    default:
        return DefWindowProcA(m_handle, message, wParam, lParam);
    }
}

// Neither argument is read, so the end of the file and an aborted play have the same effect.
LRESULT FCAviView::onMciNotify(WPARAM, LPARAM)
{
    postToParent(WM_KEYDOWN, VK_SPACE, 0);
    m_event.signal();
    return 0;
}

void FCAviView::close()
{
    m_mciWindow.close();
}
