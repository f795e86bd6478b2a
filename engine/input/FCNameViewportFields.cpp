// FCNameViewport: the edit control over the active field, drawing the names, and editing
// the field's text from the kana panel and the grid.

#include "engine/input/FCNameViewport.h"

#include "engine/input/EditControlText.h"

namespace {

const int nameBackground = 8;   // palette index under the names

// Kanji fields are the even ones.
bool sameKind(int field, int other)
{
    return field >= 0 && other >= 0 && field % 2 == other % 2;
}

} // namespace

int FCNameViewport::fieldAt(int left)
{
    for (int field = 0; field < fieldCount; ++field) {
        if (left == layoutRect(field).left)
            return field;
    }
    return -1;
}

void FCNameViewport::openEdit(const FCRect& rect)
{
    const int field = fieldAt(rect.left());
    if (field < 0)
        return;
    if (m_selectedKana >= 0 && !sameKind(field, m_activeField))
        selectKana(-1);
    if (m_fieldEdit != nullptr) {
        commitEdit();
        closeEdit();
    }
    m_activeField = field;
    m_fieldEdit = CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, rect.left(), rect.top() - 2,
        rect.width(), rect.height() + 2, m_handle, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (m_fieldEdit == nullptr)
        return;
    SetFocus(m_fieldEdit);
    SendMessageA(m_fieldEdit, EM_LIMITTEXT, static_cast<WPARAM>(fieldLimit(field)), 0);
    SetWindowTextA(m_fieldEdit, m_names[field].text());
    SendMessageA(m_fieldEdit, EM_SETSEL, 0, -1);
}

void FCNameViewport::commitEdit()
{
    if (m_fieldEdit == nullptr || m_activeField < 0)
        return;
    FCString text = editcontrol::cut(editcontrol::text(m_fieldEdit), fieldLimit(m_activeField));
    if (text.length() != 0)
        m_names[m_activeField] = text;
}

void FCNameViewport::closeEdit()
{
    if (m_fieldEdit != nullptr) {
        HWND edit = m_fieldEdit;
        m_fieldEdit = nullptr;
        DestroyWindow(edit);
    }
    if (m_activeField >= 0)
        drawName(m_names[m_activeField], m_rects[m_activeField]);
    m_activeField = -1;
}

void FCNameViewport::activateField(int field)
{
    if (field >= 0 && field < fieldCount && field != m_activeField)
        openEdit(m_rects[field]);
}

void FCNameViewport::previousField()
{
    activateField(m_activeField <= 0 ? fieldCount - 1 : m_activeField - 1);
}

void FCNameViewport::nextField()
{
    activateField(m_activeField >= fieldCount - 1 ? 0 : m_activeField + 1);
}

void FCNameViewport::redrawNames()
{
    for (int field = 0; field < fieldCount; ++field)
        drawName(m_names[field], m_rects[field]);
    activateField(0);
}

void FCNameViewport::drawName(const FCString& text, const FCRect& field)
{
    placeNameArea(field);
    m_nameArea.redraw(0, 1);
    printName(text);
}

void FCNameViewport::placeNameArea(const FCRect& field)
{
    m_nameArea.setArea(field.left(), field.top(), field.width(), field.height());
    m_nameArea.setPosition(field.left(), field.top());
    m_nameArea.m_background = nameBackground;
}

void FCNameViewport::printName(const FCString& text)
{
    m_nameArea.print(text.text(), nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
}

void FCNameViewport::finish(int commit)
{
    if (m_fieldEdit != nullptr) {
        if (commit != 0)
            commitEdit();
        closeEdit();
    }
    if (m_handle != nullptr)
        PostMessageA(m_handle, WM_CLOSE, 0, 0);
}

void FCNameViewport::insertCandidate(int cell)
{
    const uint16_t code = cell >= 0 && cell < maxCells ? m_cells[cell] : 0;
    const char piece[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    replaceSelection(piece, code != 0 ? 2 : 0);
}

void FCNameViewport::insertSpace()
{
    replaceSelection("\x81\x40", 2);
}

void FCNameViewport::replaceSelection(const char* text, int bytes)
{
    if (m_fieldEdit == nullptr || m_activeField < 0)
        return;
    if (fieldLimit(m_activeField) - 2 < editcontrol::text(m_fieldEdit).length())
        return;
    // The control replaces its selection and puts the caret after the new text itself:
    // it counts positions in its own units, which need not be bytes.
    char piece[3] = {};
    for (int i = 0; i < bytes && i < 2; ++i)
        piece[i] = text[i];
    SendMessageA(m_fieldEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(piece));
}

void FCNameViewport::deleteBack()
{
    if (m_fieldEdit == nullptr || GetWindowTextLengthA(m_fieldEdit) == 0)
        return;
    // The control's own backspace: the selection, or else the whole character before the
    // caret, goes and the caret stays where the removed text began.
    SendMessageA(m_fieldEdit, WM_CHAR, VK_BACK, 0);
}
