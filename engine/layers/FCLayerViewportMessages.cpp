// FCLayerViewport: the messages of the WM_USER and WM_APP ranges, the palette drag out of a
// tool window, and the palette items and code texts the layout tools put on the clipboard.

#include "engine/layers/FCLayerViewport.h"

#include "engine/layers/FCProxyLayerViewport.h"
#include "engine/layers/forms/PaletteItemText.h"
#include "engine/viewport/FCPopupViewport.h"

#include "core/system/FCClipboard.h"
#include "core/system/OwnMemory.h"
#include "core/threads/SharedWord.h"

#include <memory>
#include <new>
#include <string>

namespace {

const char* const paletteFormat = "CgPaletteLocalText";

short signedLow(DWORD value)
{
    return static_cast<short>(value & 0xFFFF);
}

short signedHigh(DWORD value)
{
    return static_cast<short>((value >> 16) & 0xFFFF);
}

} // namespace

LRESULT FCLayerViewport::onUserMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case msgCapture: {
        const HWND target = outputHwnd();
        if (GetCapture() != target)
            SetCapture(target);
        return 0;
    }
    case msgReleaseCapture: {
        const HWND holder = GetCapture();
        if (holder != nullptr && (holder == getHandle() || (m_outputWindow != nullptr && holder == outputHwnd())))
            ReleaseCapture();
        return 0;
    }
    case msgPopInput: {
        // The record goes only into memory of this process: the message may come from outside.
        auto* out = reinterpret_cast<FCLVMouseInput*>(lParam);
        if (ownMemory::isWritable(out, sizeof *out))
            popInput(*out);
        return 0;
    }
    case msgClearInput:
        clearInput();
        return 0;
    case msgActiveWindow:
        ownMemory::store<HWND>(wParam, GetActiveWindow());
        return 0;
    // Scenario code sends and posts these as well (composing, an output window it made), so
    // they carry no note; whoever sends them only has the view painted as it is.
    case msgPaintOutput:
        paintPendingOutput(wParam == paintPosted);
        return 0;
    case msgRepaintArea: {
        const FCRect area(LOWORD(wParam), HIWORD(wParam), LOWORD(lParam), HIWORD(lParam));
        invalidate(&area.rect(), FALSE);
        update();
        return 0;
    }
    case msgStartPaletteDrag: {
        LRESULT result = 0;
        startPaletteDrag(wParam, lParam, result);
        return result;
    }
    default:
        return FCViewport24::onUserMessage(message, wParam, lParam);
    }
}

LRESULT FCLayerViewport::onAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case msgViewSurface:
        return reinterpret_cast<LRESULT>(&m_surface);
    case msgResizeOutput:
        if (m_outputWindow == nullptr)
            break;
        resizeOutput(static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF), true);
        return 0;
    case msgPresenterVertices:
        applyPresenterVertices();
        break;
    case msgPastePaletteItem:
        pastePaletteItem(static_cast<unsigned>(lParam));
        return clipboardReply;
    case msgCodeText:
        takeCodeText();
        return clipboardReply;
    default:
        break;
    }
    return FCViewport24::onAppMessage(message, wParam, lParam);
}

void FCLayerViewport::startPaletteDrag(WPARAM position, LPARAM size, LRESULT& result)
{
    if (m_dragPopup != nullptr)
        return;
    const int x = signedLow(static_cast<DWORD>(position)), y = signedHigh(static_cast<DWORD>(position));
    const int width = signedLow(static_cast<DWORD>(size)), height = signedHigh(static_cast<DWORD>(size));
    m_dropX = m_dropY = noDrop;
    std::unique_ptr<FCPopupViewport24> popup(
        new (std::nothrow) FCPopupViewport24(getHandle(), FCString("id"), x, y, width, height, 0, nullptr));
    if (popup == nullptr)
        return;
    // Shown without taking the activation from the window the drag came from.
    popup->create(SW_SHOWNOACTIVATE);
    m_dragPopup = popup.release();
    SetCapture(getHandle());
    m_lastProbed = nullptr;
    result = reinterpret_cast<LRESULT>(m_dragPopup);
}

// The popup follows the cursor; the window under it is asked whether it takes the drop, and
// one that answers is told which game the drag belongs to.
void FCLayerViewport::movePaletteDrag()
{
    POINT cursor = {0, 0};
    GetCursorPos(&cursor);
    m_dragPopup->move(cursor.x, cursor.y, m_dragPopup->getWindowWidth(), m_dragPopup->getWindowHeight(), TRUE, FALSE);
    const POINT probe = {cursor.x - 2, cursor.y - 2};
    const HWND under = WindowFromPoint(probe);
    if (under == nullptr || under == m_lastProbed)
        return;
    // A window of another program that hangs does not hold the game's window thread.
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(under, msgDragProbe, dragProbeQuery, 0, SMTO_ABORTIFHUNG, 1000, &answer) != 0
        && answer == dragProbeReply)
        PostMessageA(under, msgDragProbe, dragProbeReply, reinterpret_cast<LPARAM>(GetAncestor(getHandle(), GA_ROOT)));
    m_lastProbed = under;
}

void FCLayerViewport::endPaletteDrag()
{
    delete m_dragPopup;
    m_dragPopup = nullptr;
    POINT cursor = {0, 0};
    GetCursorPos(&cursor);
    m_dropX = cursor.x;
    m_dropY = cursor.y;
    ReleaseCapture();
    m_lastProbed = nullptr;
    queueInput(codeDragEnded, 0, FCLVMouseInput::kindCode);
}

// A palette item for this viewport when its id matches; its point is on the screen.
void FCLayerViewport::pastePaletteItem(unsigned id)
{
    FCCriticalSectionLock lock(m_inputLock);
    m_droppedNames.removeAll();
    FCClipboardLocalText clipboard(getHandle(), paletteFormat);
    const FCString text = clipboard.getText();
    clipboard.clear();
    paletteItemText::Item item;
    if (!paletteItemText::read(text.text(), static_cast<size_t>(text.length()), item) || item.id != id)
        return;
    POINT point = {item.x, item.y};
    ScreenToClient(getHandle(), &point);
    const std::string nameText(text.text() + item.nameOffset, item.nameBytes);
    FCString* name = new (std::nothrow) FCString(nameText.c_str());
    if (name != nullptr && m_droppedNames.addTail(name, FCOwnership::owned) == nullptr)
        delete name;
    queueInputLocked(point.x, point.y, FCLVMouseInput::kindDrop);
}

void FCLayerViewport::takeCodeText()
{
    FCCriticalSectionLock lock(m_inputLock);
    FCClipboardLocalText clipboard(getHandle(), paletteFormat);
    m_codeText = clipboard.getText();
    clipboard.clear();
    queueInputLocked(codeTextArrived, 0, FCLVMouseInput::kindCode);
    addNoticeFlags(noticeCodeText);
}
