/*
 * Lets the player edit a SystemSeTable through two nested modal dialogs. Each procedure attaches
 * its FCDialog and list at WM_INITDIALOG, fills the list, and from then on finds the FCDialog by
 * window and the table or slot through its user parameter. Ticks go from LVN_ITEMCHANGED through
 * onItemChanged into the table, while the two buttons for all rows write the table first and then
 * the boxes. The chooser writes into the slot that chooseCandidate gave it, and chooseCandidate
 * then updates the row's cells.
 */
#include "shell/dialogs/SystemSeDialogs.h"

#include "shell/settings/SystemSeTable.h"

#include "core/window/controls/UxListViewControl.h"
#include "core/window/dialogs/FCDialog.h"

#include "resources/resource.h"

namespace {

using POS_ = FCDialogBase::POS_;

enum : int {
    listDialogCode = DLGC_WANTALLKEYS,   // Enter and Escape reach the list, which answers NM_RETURN
    listLayoutCode = 0x0011,             // right and bottom keep their distances to the edges
    buttonAnchor = POS_::followRight | POS_::keepTop,
    cornerAnchor = POS_::followRight | POS_::followBottom,
};
const UINT listMargins = 0x04040808;
const COLORREF keepColour = static_cast<COLORREF>(-1);
// A check-box list view uses state image 1 for an empty box, 2 for a ticked one and 0 for no box.
enum : UINT { uncheckedImage = 1 };

// One list object for every opening of each dialog, attached anew each time.
UxListViewControl& settingsList()
{
    static UxListViewControl list;
    return list;
}

// Kept apart from settingsList because the settings dialog stays open, its list attached, while
// the chooser runs.
UxListViewControl& candidateList()
{
    static UxListViewControl list;
    return list;
}

// Set while the program itself fills the settings list or sets its boxes: the list reports
// those changes like the player's, and they must not mute anything.
bool programSetsChecks = false;

// Raises programSetsChecks for one scope and puts back the earlier value, not false, so an inner
// scope that ends can't lower the flag for an outer one.
class ProgramChecks {
public:
    ProgramChecks() : m_previous(programSetsChecks) { programSetsChecks = true; }
    ~ProgramChecks() { programSetsChecks = m_previous; }
    ProgramChecks(const ProgramChecks&) = delete;
    ProgramChecks& operator=(const ProgramChecks&) = delete;

private:
    bool m_previous;
};

void attachList(FCDialog& object, HWND dialog, UxListViewControl& list)
{
    object.attach(dialog);
    list.attach(dialog, IDC_SE_LIST);
    list.setDialogCode(listDialogCode);
}

void layoutList(FCDialog& object, UxListViewControl& list)
{
    list.layout(listLayoutCode, nullptr, listMargins, 0);
    object.layout();
}

BOOL answerNotify(HWND dialog, LRESULT result)
{
    // A dialog procedure can't return a notification's result directly: Windows takes it from
    // DWLP_MSGRESULT when the procedure answers TRUE.
    SetWindowLongA(dialog, DWLP_MSGRESULT, static_cast<LONG>(result));
    return TRUE;
}

void endDialog(HWND dialog, UxListViewControl& list, int result)
{
    // The guard covers the emptying too, as rows that go may report changes while the window still
    // stands.
    ProgramChecks quiet;
    list.deleteAllItems();
    EndDialog(dialog, result);
}

// The player's tick or untick of a row. A box that appears with a new row (old image 0) or
// goes is nobody's choice.
void onItemChanged(SystemSeTable& table, const NMLISTVIEW* change)
{
    if (programSetsChecks || !UxListViewControl::isCheckChange(change))
        return;
    // The image number sits in bits 12 to 15 of the state. An untick goes from 0x2000 to 0x1000,
    // that is from image 2 to 1, and so calls setMuted with true.
    const UINT oldImage = (change->uOldState & LVIS_STATEIMAGEMASK) >> 12;
    const UINT newImage = (change->uNewState & LVIS_STATEIMAGEMASK) >> 12;
    if (oldImage == 0 || newImage == 0)
        return;
    // The table translates the row into a slot index; a negative answer means no slot and changes
    // nothing.
    const int index = table.slotOfRow(settingsList(), change->iItem);
    if (index >= 0)
        table.setMuted(index, newImage == uncheckedImage);
}

void setEveryRow(SystemSeTable& table, bool muted)
{
    // The table is set in one call; the boxes then only follow it, and the guard stops each of
    // them from calling setMuted again.
    table.setAllMuted(muted);
    UxListViewControl& list = settingsList();
    ProgramChecks quiet;
    for (int row = 0; row < list.getItemCount(); ++row) {
        if (muted)
            list.uncheckItem(row);
        else
            list.checkItem(row);
    }
}

// Dialog 182 for the selected row's slot, when it has two or more candidates.
void chooseCandidate(HWND dialog, SystemSeTable& table)
{
    UxListViewControl& list = settingsList();
    const int row = list.getSelectedItem(-1);
    const int index = table.slotOfRow(list, row);
    if (index < 0 || table.m_slots[index].m_candidates.count() < 2)
        return;
    SystemSeSlot& slot = table.m_slots[index];
    // The chooser writes straight into the slot, so the old id is kept and put back for any result
    // but IDOK, a failed doModal included.
    const int before = slot.m_soundId;
    FCDialog chooser(IDD_SELECT_SE);
    if (chooser.doModal(dialog, SystemSeDialogs::selectSoundEffectDialogProc, &slot) != IDOK) {
        slot.m_soundId = before;
        return;
    }
    FCString id;
    id.appendInt(slot.m_soundId);
    const char* name = SystemSeTable::nameOfId(slot, slot.m_soundId);
    list.setCellText(row, SystemSeTable::settingsIdColumn, id.text(), keepColour, SystemSeTable::changedBackground, -1);
    list.setCellText(row, SystemSeTable::settingsCandidateColumn, name != nullptr ? name : "", keepColour, keepColour,
        -1);
    // The new texts may be wider than the old ones, so both columns are fitted again.
    list.fitColumnToContents(SystemSeTable::settingsIdColumn);
    list.fitColumnToContents(SystemSeTable::settingsCandidateColumn);
}

// The selected candidate becomes the slot's effect; nothing without a selection.
void acceptCandidate(HWND dialog, SystemSeSlot& slot)
{
    UxListViewControl& list = candidateList();
    FCString id;
    const int row = list.getSelectedItem(-1);
    if (row < 0 || !list.getItemText(id, row, SystemSeTable::candidateIdColumn))
        return;
    // The id is read back from the cell's text, so fillCandidateList has to put the plain number
    // in that column.
    slot.m_soundId = id.toInt(false);
    endDialog(dialog, list, IDOK);
}

} // namespace

int SystemSeDialogs::run(HWND owner, SystemSeTable& table)
{
    FCDialog dialog(IDD_SYSTEM_SE);
    // The table is passed by address and must outlive the dialog, which works on it until doModal
    // returns.
    return dialog.doModal(owner, systemSoundEffectDialogProc, &table);
}

INT_PTR CALLBACK SystemSeDialogs::systemSoundEffectDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    UxListViewControl& list = settingsList();
    if (message == WM_INITDIALOG) {
        auto* object = reinterpret_cast<FCDialog*>(lParam);
        attachList(*object, dialog, list);
        {
            // Filling sets boxes, so it runs under the guard, which ends before the player can
            // act.
            ProgramChecks quiet;
            static_cast<SystemSeTable*>(object->getUserParameter())->fillSettingsList(list);
        }
        object->addAnchor(IDC_SE_MUTE_ALL, buttonAnchor);
        object->addAnchor(IDC_SE_PLAY_ALL, buttonAnchor);
        object->addAnchor(IDC_SE_CHOOSE, buttonAnchor);
        object->addAnchor(IDCANCEL, cornerAnchor);
        object->center(-1, -1, false);
        return TRUE;
    }
    // Windows sends some messages, such as WM_SETFONT, before WM_INITDIALOG; no object is attached
    // then, and they go to the default handling.
    FCDialog* object = FCDialog::attached(dialog);
    if (object == nullptr)
        return FALSE;
    SystemSeTable& table = *static_cast<SystemSeTable*>(object->getUserParameter());
    switch (message) {
    case WM_SIZE:
        layoutList(*object, list);
        return TRUE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom != IDC_SE_LIST)
            return FALSE;
        switch (header->code) {
        case LVN_ITEMCHANGED:
            onItemChanged(table, reinterpret_cast<const NMLISTVIEW*>(lParam));
            return answerNotify(dialog, 0);
        case NM_CUSTOMDRAW:
            return answerNotify(dialog, list.onCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam)));
        case NM_RETURN:
        case NM_DBLCLK:
            chooseCandidate(dialog, table);
            return answerNotify(dialog, 0);
        default:
            return FALSE;
        }
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_SE_MUTE_ALL:
            setEveryRow(table, true);
            return TRUE;
        case IDC_SE_PLAY_ALL:
            setEveryRow(table, false);
            return TRUE;
        case IDC_SE_CHOOSE:
            chooseCandidate(dialog, table);
            return TRUE;
        case IDOK:
        case IDCANCEL:
            endDialog(dialog, list, LOWORD(wParam));
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK SystemSeDialogs::selectSoundEffectDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    UxListViewControl& list = candidateList();
    if (message == WM_INITDIALOG) {
        auto* object = reinterpret_cast<FCDialog*>(lParam);
        attachList(*object, dialog, list);
        SystemSeTable::fillCandidateList(*static_cast<SystemSeSlot*>(object->getUserParameter()), list);
        object->addAnchor(IDCANCEL, cornerAnchor);
        object->addAnchor(IDOK, cornerAnchor);
        object->center(-1, -1, false);
        return TRUE;
    }
    FCDialog* object = FCDialog::attached(dialog);
    if (object == nullptr)
        return FALSE;
    SystemSeSlot& slot = *static_cast<SystemSeSlot*>(object->getUserParameter());
    switch (message) {
    case WM_SIZE:
        layoutList(*object, list);
        return TRUE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom != IDC_SE_LIST)
            return FALSE;
        if (header->code == NM_CUSTOMDRAW)
            return answerNotify(dialog, list.onCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam)));
        if (header->code == NM_RETURN || header->code == NM_DBLCLK) {
            // Enter and a double click do the same as the OK button; without a selection the
            // dialog stays open.
            acceptCandidate(dialog, slot);
            return answerNotify(dialog, 0);
        }
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            acceptCandidate(dialog, slot);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            endDialog(dialog, list, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
