/*
 * Runs a modal text box around one edit control. The limit and the initial text must be set before
 * open(), which hands them to the control. run() then pumps messages until WM_QUIT and picks out
 * the keys and clicks that end the box. close() copies the control's text into m_text, destroys
 * the control and posts WM_CLOSE, and onDestroy() posts the WM_QUIT that ends the loop.
 */
#include "engine/input/FCEditViewport.h"

#include "engine/input/EditControlText.h"
#include "engine/host/FCOasys.h"
#include "engine/layers/FCLayerViewport.h"

#include "core/threads/UxCallbackGuard.h"

namespace {

const int smallestFontHeight = 4;   // pixels

const char* faceFor(int flags)
{
    const bool mincho = (flags & FCTextInputRequest::mincho) != 0;
    if ((flags & FCTextInputRequest::fixedPitch) != 0)
        return mincho ? "ＭＳ 明朝" : "ＭＳ ゴシック";
    return mincho ? "ＭＳ Ｐ明朝" : "ＭＳ Ｐゴシック";
}

} // namespace

FCEditViewport::FCEditViewport(HWND parent, int x, int y, int width, int height)
    : FCChildWindow(parent, x, y, width, height), m_editRect(x, y, x + width, y + height),
      m_text(FCStringRep::defaultUnit), m_limit(defaultLimit), m_edit(nullptr), m_result(closedOtherwise)
{
    m_font.clear();
}

FCEditViewport::~FCEditViewport()
{
    // Runs before the members go, so the control is destroyed while m_font, which it draws with,
    // still exists.
    if (m_edit != nullptr)
        DestroyWindow(m_edit);
}

int FCEditViewport::getTypeId() const
{
    return 5;
}

HBRUSH FCEditViewport::getBackground() const
{
    return nullptr;
}

LRESULT FCEditViewport::onDestroy()
{
    // m_edit is cleared before the call, so messages handled while the control is being destroyed
    // no longer find it.
    if (m_edit != nullptr) {
        HWND edit = m_edit;
        m_edit = nullptr;
        DestroyWindow(edit);
    }
    PostQuitMessage(0);
    return 0;
}

int FCEditViewport::run()
{
    return messageLoop();
}

int FCEditViewport::messageLoop()
{
    m_result = closedOtherwise;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) != 0) {
        bool closes = false;
        // Messages posted to the thread have a null hwnd, which would equal a null m_edit, hence
        // the extra test.
        if (message.message == WM_KEYDOWN && message.hwnd == m_edit && m_edit != nullptr) {
            if (message.wParam == VK_RETURN) {
                m_result = accepted;
                closes = true;
            } else if (message.wParam == VK_ESCAPE) {
                m_result = cancelled;
                closes = true;
            }
        } else if ((message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN)
            && message.hwnd == m_handle && m_handle != nullptr && m_edit != nullptr && isOutsideEdit(message.lParam)) {
            m_result = message.message == WM_LBUTTONDOWN ? accepted : cancelled;
            closes = true;
        } else if (message.message == FCOasys::msgCloseModalLoops) {
            closes = true;
        }
        if (closes)
            close();
        TranslateMessage(&message);
        DispatchMessageA(&message);
        UxCallbackGuard::rethrowPending();
    }
    return static_cast<int>(message.wParam);
}

bool FCEditViewport::isOutsideEdit(LPARAM point) const
{
    // The cast to short keeps the sign: a low word of 0xFFFF is -1, not 65535.
    const int x = static_cast<short>(LOWORD(point));
    const int y = static_cast<short>(HIWORD(point));
    return !m_editRect.contains(x, y);
}

void FCEditViewport::open(const FCTextInputRequest* request)
{
    if (request != nullptr)
        m_editRect = request->m_rect;
    createEdit(request);
    if (request != nullptr && request->m_viewport != nullptr && request->m_viewport->isLive())
        request->m_viewport->show(SW_HIDE);
}

void FCEditViewport::createEdit(const FCTextInputRequest* request)
{
    if (m_edit != nullptr || request == nullptr)
        return;
    const int flags = request->m_flags;
    // A line count of zero means one line, which also keeps the divisions below from dividing by
    // zero.
    const int lines = (flags & FCTextInputRequest::linesMask) != 0 ? flags & FCTextInputRequest::linesMask : 1;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    if (request->m_viewport != nullptr && request->m_viewport->m_outputWindow != nullptr)
        style |= ES_AUTOHSCROLL;
    if (lines >= 2)
        style |= ES_MULTILINE;
    m_edit = CreateWindowExA(0, "edit", "", style, m_editRect.left(), m_editRect.top(), m_editRect.width(),
        m_editRect.height(), m_handle, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (m_edit == nullptr)
        return;

    // The font shrinks until all lines fit: a height of 24 in a rectangle 60 high with 3 lines
    // becomes 20. The lower bound comes last and wins, so 2 lines in 6 pixels get 4, not 3.
    int height = request->m_fontHeight;
    if (height > m_editRect.height() / lines)
        height = m_editRect.height() / lines;
    if (height < smallestFontHeight)
        height = smallestFontHeight;
    m_font.setHeight(height, 0);
    LOGFONTA& record = m_font.record();
    record.lfQuality = DEFAULT_QUALITY;
    record.lfCharSet = SHIFTJIS_CHARSET;
    record.lfWeight = (flags & FCTextInputRequest::bold) != 0 ? FW_BOLD : FW_NORMAL;
    record.lfPitchAndFamily = (flags & FCTextInputRequest::fixedPitch) != 0 ? FIXED_PITCH : VARIABLE_PITCH;
    m_font.setFaceName(faceFor(flags));
    SendMessageA(m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.createFont()), FALSE);

    SetFocus(m_edit);
    // EM_LIMITTEXT restrains typing only, so a longer initial text goes in whole and is cut when
    // it is read back.
    SendMessageA(m_edit, EM_LIMITTEXT, static_cast<WPARAM>(m_limit), 0);
    SetWindowTextA(m_edit, m_text.text());
    SendMessageA(m_edit, EM_SETSEL, 0, -1);
}

// Runs for a cancelled box as well, so m_text alone does not tell whether the entry was accepted.
// An emptied control leaves the earlier text in place, and a limit of zero or less cuts nothing.
void FCEditViewport::readEditText()
{
    FCString text = editcontrol::text(m_edit);
    if (m_limit > 0)
        text = editcontrol::cut(text, m_limit);
    if (text.length() != 0)
        m_text = text;
}

void FCEditViewport::close()
{
    if (m_edit != nullptr) {
        readEditText();
        HWND edit = m_edit;
        m_edit = nullptr;
        DestroyWindow(edit);
    }
    if (m_handle != nullptr)
        PostMessageA(m_handle, WM_CLOSE, 0, 0);
}
