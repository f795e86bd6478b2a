// FCLayerViewport: the input queue, the mouse and drop handlers of the window thread, the
// end of a sound and the layers' notices.

#include "engine/layers/FCLayerViewport.h"

#include "core/threads/OwnMessages.h"
#include "core/threads/SharedWord.h"
#include "core/window/FCDropFiles.h"

namespace {

// Mouse positions come as unsigned 16-bit words.
int lowWord(LPARAM value)
{
    return static_cast<int>(static_cast<DWORD>(value) & 0xFFFF);
}

int highWord(LPARAM value)
{
    return static_cast<int>((static_cast<DWORD>(value) >> 16) & 0xFFFF);
}

} // namespace

void FCLayerViewport::queueInputLocked(int x, int y, int kind)
{
    if (m_inputQueue.count() >= inputQueueLimit)
        m_inputQueue.removeAll();
    m_inputQueue.addTail(FCLVMouseInput(x, y, kind));
    m_inputEvent.set();
}

void FCLayerViewport::queueInput(int x, int y, int kind)
{
    FCCriticalSectionLock lock(m_inputLock);
    queueInputLocked(x, y, kind);
}

bool FCLayerViewport::popInput(FCLVMouseInput& out)
{
    FCCriticalSectionLock lock(m_inputLock);
    return m_inputQueue.popHead(out);
}

void FCLayerViewport::clearInput()
{
    FCCriticalSectionLock lock(m_inputLock);
    m_inputQueue.removeAll();
}

void FCLayerViewport::clearDroppedFiles()
{
    FCCriticalSectionLock lock(m_inputLock);
    m_droppedNames.removeAll();
}

void FCLayerViewport::notifyLayer(int layer, int value)
{
    if (!isRegistered(layer))
        return;
    FCCriticalSectionLock lock(m_inputLock);
    m_notices.addTail(layer * 256 + value);
}

void FCLayerViewport::addNoticeFlags(int flags)
{
    shared::setBits(m_noticeFlags, flags);
}

int FCLayerViewport::noticeFlags() const
{
    return shared::load(m_noticeFlags);
}

LRESULT FCLayerViewport::onMouseMove(WPARAM, LPARAM lParam)
{
    if (m_dragPopup != nullptr)
        movePaletteDrag();
    else if (shared::load(m_inputEnabled) != 0)
        queueInput(lowWord(lParam), highWord(lParam), FCLVMouseInput::kindMove);
    return 0;
}

LRESULT FCLayerViewport::onLButtonDown(WPARAM wParam, LPARAM lParam)
{
    // A sound's end comes only from onFinish, noted: another program's would end the
    // scenario's wait for a voice.
    const bool soundEnded = wParam == soundEndNotice && ownMessages::take(getHandle(), WM_LBUTTONDOWN, wParam, lParam);
    if (m_dragPopup != nullptr)
        return 0;
    FCCriticalSectionLock lock(m_inputLock);
    if (wParam == codeNotice)
        queueInputLocked(static_cast<int>(lParam), 0, FCLVMouseInput::kindCode);
    else if (wParam == soundEndNotice) {
        if (soundEnded)
            queueInputLocked(lowWord(lParam), highWord(lParam), FCLVMouseInput::kindSoundEnd);
    }
    else if (shared::load(m_inputEnabled) != 0)
        queueInputLocked(lowWord(lParam), highWord(lParam), FCLVMouseInput::kindLeftDown);
    m_inputEvent.set();
    return 0;
}

LRESULT FCLayerViewport::onLButtonUp(WPARAM, LPARAM lParam)
{
    if (m_dragPopup != nullptr)
        endPaletteDrag();
    else if (shared::load(m_inputEnabled) != 0)
        queueInput(lowWord(lParam), highWord(lParam), FCLVMouseInput::kindLeftUp);
    return 0;
}

LRESULT FCLayerViewport::onRButtonDown(WPARAM, LPARAM lParam)
{
    if (m_dragPopup == nullptr && shared::load(m_inputEnabled) != 0)
        queueInput(lowWord(lParam), highWord(lParam), FCLVMouseInput::kindRightDown);
    return 0;
}

// The drop is finished whether or not input takes it, so that its memory goes back.
LRESULT FCLayerViewport::onDropFiles(WPARAM wParam, LPARAM)
{
    FCDropFiles drop;
    drop.attach(reinterpret_cast<HDROP>(wParam));
    FCCriticalSectionLock lock(m_inputLock);
    m_droppedNames.removeAll();
    if (shared::load(m_inputEnabled) == 0)
        return 0;
    while (const char* name = drop.next()) {
        FCString* copy = new (std::nothrow) FCString(name);
        if (copy != nullptr && m_droppedNames.addTail(copy, FCOwnership::owned) == nullptr)
            delete copy;
    }
    const POINT point = drop.getPoint();
    drop.finish();
    queueInputLocked(point.x, point.y, FCLVMouseInput::kindDrop);
    return 0;
}

// A sound other than the awaited one becomes a record, queued on the window thread; the
// awaited one is only marked as ended.
void FCLayerViewport::onFinish(int cookie)
{
    const int awaited = shared::load(m_awaitedSound);
    if (awaited == -1 || cookie != (awaited & 0xFFFF)) {
        ownMessages::post(getHandle(), WM_LBUTTONDOWN, soundEndNotice, static_cast<LPARAM>(cookie & 0xFFFF));
        return;
    }
    shared::setBits(m_awaitedSound, static_cast<int>(soundEnded));
}
