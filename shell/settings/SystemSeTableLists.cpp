// SystemSeTable: the rows of the settings list (dialog 181) and of the candidate list
// (dialog 182).

#include "shell/settings/SystemSeTable.h"

#include "core/window/controls/UxListViewControl.h"

namespace {

// All bits set, which no 0x00BBGGRR colour has, so it cannot be mistaken for a real colour.
const COLORREF keepColour = static_cast<COLORREF>(-1);

// The result is a temporary that lives to the end of the full expression, so its text() may be
// passed straight to a call but must not be kept.
FCString decimal(int value)
{
    FCString text;
    text.appendInt(value);
    return text;
}

} // namespace

void SystemSeTable::fillSettingsList(UxListViewControl& list) const
{
    // Redrawing stays locked until the rows and column widths are done; every path must reach
    // unlockRedraw at the end.
    list.lockRedraw();
    list.deleteAllItems();
    list.enableGridLines();
    list.enableCheckBoxes();
    UxListViewColumn columns[settingsColumnCount + 1];
    columns[settingsCheckColumn].set("", 32, 0);
    columns[settingsHiddenColumn].set("", 0, 0);   // stays empty: a row is found by its "ID" cell
    columns[settingsIndexColumn].set("ID", 32, 0);
    columns[settingsIdColumn].set("SE", 32, 0);
    columns[settingsEventColumn].set("ID 説明", 176, 0);
    columns[settingsCandidateColumn].set("SE 解説", 200, 0);
    // The array has one element more than there are columns to hold this end mark, since
    // insertColumns is given no count.
    columns[settingsColumnCount].setEnd();
    list.insertColumns(columns, 0);

    int row = 0;
    for (int index = 0; index < slotCount; ++index) {
        const SystemSeSlot& slot = m_slots[index];
        // The first cell creates the row. If that fails, row is not advanced and the next used
        // slot takes the same number. Rows count used slots only: with slots 0 and 1 free, slot 2
        // is in row 0.
        if (slot.m_soundId < 0 || list.insertCell(row, settingsCheckColumn, "", keepColour, keepColour, -1, 0) < 0)
            continue;
        FCString event;
        eventName(index, event);
        const char* candidate = nameOfId(slot, slot.m_soundId);
        const COLORREF background = slot.m_candidates.count() >= 2 ? choosableBackground : keepColour;
        list.insertCell(row, settingsIndexColumn, decimal(index).text(), keepColour, background, -1, 0);
        list.insertCell(row, settingsIdColumn, decimal(slot.m_soundId).text(), keepColour, background, -1, 0);
        list.insertCell(row, settingsEventColumn, event.text(), keepColour, background, -1, 0);
        list.insertCell(row, settingsCandidateColumn, candidate != nullptr ? candidate : "", keepColour, background, -1,
            0);
        // The box shows the opposite of the flag: checked means the slot is heard.
        if ((slot.m_flags & flagMuted) == 0)
            list.checkItem(row);
        else
            list.uncheckItem(row);
        ++row;
    }
    for (int column = 0; column < settingsColumnCount; ++column) {
        // The hidden column is left out so that it keeps its width of 0.
        if (column != settingsHiddenColumn)
            list.fitColumnToContents(column);
    }
    list.unlockRedraw();
}

void SystemSeTable::fillCandidateList(const SystemSeSlot& slot, UxListViewControl& list)
{
    list.lockRedraw();
    list.deleteAllItems();
    list.enableGridLines();
    UxListViewColumn columns[candidateColumnCount + 1];
    columns[candidateIdColumn].set("SE", 32, 0);
    columns[candidateNameColumn].set("SE 説明", 200, 0);
    columns[candidateColumnCount].setEnd();
    list.insertColumns(columns, 0);

    FCNListIterator<FCIdString> candidates(slot.m_candidates);
    int row = 0;
    while (const FCIdString* candidate = candidates.next()) {
        // Candidates that share the slot's current id are all highlighted, not just the first.
        const COLORREF background = candidate->id() == slot.m_soundId ? currentBackground : keepColour;
        if (list.insertCell(row, candidateIdColumn, decimal(candidate->id()).text(), keepColour, background, -1, 0) < 0)
            continue;
        list.insertCell(row, candidateNameColumn, candidate->text(), keepColour, background, -1, 0);
        ++row;
    }
    list.fitColumnToContents(candidateIdColumn);
    list.fitColumnToContents(candidateNameColumn);
    list.unlockRedraw();
}

int SystemSeTable::slotOfRow(const UxListViewControl& list, int row) const
{
    FCString text;
    // Two digits cover every slot up to 99, and the limit also keeps the sum below from
    // overflowing.
    if (row < 0 || !list.getItemText(text, row, settingsIndexColumn) || text.length() == 0 || text.length() > 2)
        return -1;
    int index = 0;
    for (const char* c = text.text(); *c != '\0'; ++c) {
        if (*c < '0' || *c > '9')
            return -1;
        // Each digit shifts the earlier ones up: "47" gives 4, then 4 * 10 + 7 = 47.
        index = index * 10 + (*c - '0');
    }
    // A number that reads well but names a free slot is refused too.
    return isUsed(index) ? index : -1;
}
