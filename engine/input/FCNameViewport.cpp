// FCNameViewport: life, pictures, fonts, the modal loop, the window slots and the button
// highlight.

#include "engine/input/FCNameViewport.h"

#include "engine/input/EditControlText.h"
#include "engine/host/FCOasys.h"

#include "core/threads/UxCallbackGuard.h"

namespace {

// The screen's layout in client pixels (left, top, right, bottom), in m_rects order.
const RECT layout[FCNameViewport::rectCount] = {
    {95, 117, 193, 137},    // field 0: family name, kanji
    {199, 117, 341, 137},   // field 1: family name, kana
    {421, 117, 519, 137},   // field 2: given name, kanji
    {525, 117, 667, 137},   // field 3: given name, kana
    {26, 179, 156, 467},    // kana panel: 5 x 12 buttons of 26 x 24
    {195, 156, 627, 480},   // grid: 24 x 18 cells of 18 x 18
    {665, 155, 791, 188},   // OK button
    {665, 194, 791, 227},   // reset button
};

const char* const defaultNames[FCNameViewport::fieldCount] = {"山田", "やまだ", "太郎", "たろう"};

const int gridStep = 18;   // pixels from one grid row, and one name line, to the next

} // namespace

const RECT& FCNameViewport::layoutRect(int index)
{
    return layout[index];
}

// The grid's 24 columns and 18 rows are its rectangle of 432 by 324 pixels in steps of 18; the 432
// cells fit the 512 of m_cells.
FCNameViewport::FCNameViewport(HWND parent, int x, int y, int width, int height)
    : FCViewport(parent, x, y, width, height), m_activeField(-1), m_fieldEdit(nullptr), m_selectedKana(-1),
      m_gridColumns(24), m_gridRows(18), m_cells(), m_gridText(), m_cellCount(0), m_gridTextLength(0),
      m_highlight(highlightNone)
{
    for (int i = 0; i < rectCount; ++i)
        m_rects[i].set(layoutRect(i));
    restoreDefaultNames();
}

FCNameViewport::~FCNameViewport()
{
    if (m_fieldEdit != nullptr)
        DestroyWindow(m_fieldEdit);
}

void FCNameViewport::restoreDefaultNames()
{
    for (int i = 0; i < fieldCount; ++i)
        m_names[i] = defaultNames[i];
}

void FCNameViewport::loadBackground(const char* path, int x, int y)
{
    FCVSurface picture;
    picture.loadFile(path, 0, 0);
    picture.blt(&m_surface, x, y, 0, 0, picture.width(), picture.height(), FCVSurface::keyNone);
    m_surface.setPalette(static_cast<const FCVSurface*>(&picture));
}

// Nothing is drawn here. showHover() draws a button only when its state changes, so until the
// first highlight the buttons look as the background shows them.
void FCNameViewport::loadButtonImages(const char* okNormalPath, const char* okHighlightedPath,
    const char* resetNormalPath, const char* resetHighlightedPath)
{
    m_buttons[okNormal].loadFile(okNormalPath, 0, 0);
    m_buttons[okHighlighted].loadFile(okHighlightedPath, 0, 0);
    m_buttons[resetNormal].loadFile(resetNormalPath, 0, 0);
    m_buttons[resetHighlighted].loadFile(resetHighlightedPath, 0, 0);
}

void FCNameViewport::setNames(const char* familyKanji, const char* familyKana, const char* givenKanji,
    const char* givenKana)
{
    m_names[0] = familyKanji;
    m_names[1] = familyKana;
    m_names[2] = givenKanji;
    m_names[3] = givenKana;
}

// Text still in the field edit is missing from the answer until commitEdit() has stored it.
void FCNameViewport::getNames(FCString& familyKanji, FCString& familyKana, FCString& givenKanji,
    FCString& givenKana) const
{
    familyKanji = m_names[0];
    familyKana = m_names[1];
    givenKanji = m_names[2];
    givenKana = m_names[3];
}

void FCNameViewport::setupFonts()
{
    for (FCPrintArea* area : {&m_nameArea, &m_gridArea}) {
        // Both areas print on the 18-pixel pitch by which onLButtonDown() divides, so a click on a
        // printed candidate finds its cell.
        area->m_lineStep = gridStep;
        area->setFont(gridStep, FW_NORMAL, 0, FIXED_PITCH, SHIFTJIS_CHARSET, "ＭＳ 明朝");
        area->m_textColours[0] = 0xFFFFFF;
        // A text longer than its place is cut there: a click wait on this thread could
        // never end, since the clicks would wait for this thread.
        area->m_layoutFlags |= FCPrintArea::layoutReturnWhenFull;
        area->attach(this);
    }
    // The name area is not placed here: placeNameArea() moves it to the field before drawName()
    // prints.
    const FCRect& grid = m_rects[rectGrid];
    m_gridArea.setArea(grid.left(), grid.top(), grid.width(), grid.height());
    m_gridArea.setPosition(grid.left(), grid.top());
    m_gridArea.saveBackground();
}

int FCNameViewport::run()
{
    return messageLoop();
}

int FCNameViewport::messageLoop()
{
    SetTimer(m_handle, hoverTimer, hoverTimerMs, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) != 0) {
        // The timer stops as the posted WM_CLOSE is taken from the queue, while the window still
        // exists; the message is then dispatched as usual.
        if (message.message == WM_CLOSE && message.hwnd == m_handle && m_handle != nullptr)
            KillTimer(m_handle, hoverTimer);
        if (message.message == FCOasys::msgCloseModalLoops) {
            finish(1);
            continue;
        }
        if (message.message == WM_KEYDOWN && message.hwnd == m_fieldEdit && m_fieldEdit != nullptr) {
            // The key state of the message as well as the key held now: a posted key has
            // only the former.
            const bool shift = GetKeyState(VK_SHIFT) < 0 || GetAsyncKeyState(VK_SHIFT) < 0;
            // A key handled here skips translation and dispatch, so the edit control gets neither
            // the key nor its WM_CHAR. Enter in field 3 accepts the screen, whereas Tab there goes
            // round to field 0.
            if (message.wParam == VK_RETURN) {
                if (shift)
                    previousField();
                else if (m_activeField == 3)
                    finish(1);
                else
                    nextField();
                continue;
            }
            if (message.wParam == VK_TAB) {
                if (shift)
                    previousField();
                else
                    nextField();
                continue;
            }
            // Only the text in the open edit is dropped; fields left earlier were committed when
            // the next one opened.
            if (message.wParam == VK_ESCAPE) {
                finish(0);
                continue;
            }
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
        UxCallbackGuard::rethrowPending();
    }
    return static_cast<int>(message.wParam);
}

// There is no commit here, so text still in the edit is lost. After finish() the edit is already
// gone.
LRESULT FCNameViewport::onDestroy()
{
    if (m_fieldEdit != nullptr)
        closeEdit();
    PostQuitMessage(0);
    return 0;
}

// Windows sends no mouse moves once the cursor has left the window, so the timer is what takes the
// highlight off then.
LRESULT FCNameViewport::onTimer(WPARAM, LPARAM)
{
    updateHover();
    return 0;
}

LRESULT FCNameViewport::onMouseMove(WPARAM, LPARAM)
{
    updateHover();
    return 0;
}

LRESULT FCNameViewport::onCommand(WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(m_handle, WM_COMMAND, wParam, lParam);
}

LRESULT FCNameViewport::onLButtonDown(WPARAM wParam, LPARAM lParam)
{
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    for (int i = 0; i < rectCount; ++i) {
        const FCRect& rect = m_rects[i];
        if (!rect.contains(x, y))
            continue;
        if (i < fieldCount) {
            openEdit(rect);
            break;
        }
        // These breaks leave the switch, not the loop, but the rectangles do not overlap, so no
        // second one can match.
        switch (i) {
        case rectPanel:
            // Whole rows of 5 buttons, then the column: a click at (80, 230) is row 51 / 24 = 2
            // and column 54 / 26 = 2, so kana 12.
            selectKana((y - rect.top()) / 24 * 5 + (x - rect.left()) / 26);
            break;
        case rectGrid:
            // Without a selected kana the click inserts nothing. At (240, 200) the row is 44 / 18
            // = 2 and the column 45 / 18 = 2, so the cell is 2 * 24 + 2 = 50.
            if (m_selectedKana >= 0)
                insertCandidate((y - rect.top()) / gridStep * m_gridColumns + (x - rect.left()) / gridStep);
            break;
        case rectOk:
            finish(1);
            break;
        case rectReset:
            // The edit must be closed without a commit before redrawNames(). Were it still open,
            // field 0 would count as active and keep its old text, or opening field 0 would commit
            // another field's typed text over its default.
            restoreDefaultNames();
            if (m_fieldEdit != nullptr)
                closeEdit();
            redrawNames();
            break;
        }
    }
    return DefWindowProcA(m_handle, WM_LBUTTONDOWN, wParam, lParam);
}

void FCNameViewport::updateHover()
{
    // Reads the cursor's present place, not a message's, so the timer and mouse moves can share
    // it. On failure the highlight stays as it is.
    POINT cursor;
    if (m_handle == nullptr || !GetCursorPos(&cursor) || !ScreenToClient(m_handle, &cursor))
        return;
    int state = highlightNone;
    if (m_rects[rectOk].contains(cursor.x, cursor.y))
        state = highlightOk;
    else if (m_rects[rectReset].contains(cursor.x, cursor.y))
        state = highlightReset;
    showHover(state);
}

void FCNameViewport::showHover(int highlight)
{
    if (highlight == m_highlight)
        return;
    struct Button {
        int state;
        int rect;
        int normal;
        int highlighted;
    };
    const Button buttons[] = {
        {highlightOk, rectOk, okNormal, okHighlighted},
        {highlightReset, rectReset, resetNormal, resetHighlighted},
    };
    // Only buttons whose state changes are drawn: from OK to reset both are, from none to OK just
    // the first.
    for (const Button& button : buttons) {
        const bool was = m_highlight == button.state;
        const bool now = highlight == button.state;
        if (was == now)
            continue;
        const FCRect& rect = m_rects[button.rect];
        const FCVSurface& picture = m_buttons[now ? button.highlighted : button.normal];
        picture.blt(&m_surface, rect.left(), rect.top(), 0, 0, rect.width(), rect.height(), FCVSurface::keyNone);
        invalidate(&rect.rect(), FALSE);
    }
    // Stored after the loop, which compares the old state with the new.
    m_highlight = highlight;
    if (m_activeField >= 0)
        drawName(m_names[m_activeField], m_rects[m_activeField]);
}
