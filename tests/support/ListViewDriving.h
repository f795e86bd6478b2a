#pragma once
// Reading and driving a report list view of a dialog that the code under test runs, from a
// dialog driver's thread: each call is a message the list's own thread handles.

#include "core/Win32.h"

#include <string>

namespace testsupport {

int listRowCount(HWND list);
std::string listCellText(HWND list, int row, int column);
bool isListRowChecked(HWND list, int row);   // the box's state image is 2
// Ticks or unticks the row's box as the player's click does; the list tells its dialog.
void setListRowCheck(HWND list, int row, bool checked);
void selectListRow(HWND list, int row);   // selected and focused
LPARAM listRowData(HWND list, int row);   // the row's item data
// Sends a button's command and answers whether the dialog handled it within the time: a
// command that opens a modal dialog does not return until that one ends.
bool commandReturns(HWND dialog, int id, DWORD limitMs);

} // namespace testsupport
