/*
 * Runs the register viewer, a modeless window that lists the registers the frame watches. The
 * frame holds the watch list and its lock, and is reached through the dialog's parameter; the rows
 * are just a copy. A button changes the frame's list and then asks the frame for a refresh, while
 * the registerWatchRefresh message rebuilds the rows from that list. One static pointer ties the
 * procedure to its viewer from WM_INITDIALOG to WM_NCDESTROY, where the frame is told to delete
 * the viewer.
 */
#include "shell/developer/RegisterWatchDialog.h"

#include "shell/developer/RegisterListFile.h"
#include "shell/developer/RegisterOperationDialog.h"
#include "shell/forms/RegisterListForm.h"
#include "shell/frame/FCDesert.h"

#include "core/Diagnostic.h"
#include "core/threads/FCCriticalSection.h"
#include "core/threads/OwnMessages.h"
#include "core/window/controls/UxListViewControl.h"
#include "core/window/dialogs/FCDialog.h"
#include "core/window/dialogs/FCModelessDialog.h"

#include "resources/resource.h"

#include <string>

namespace {

const COLORREF defaultColour = static_cast<COLORREF>(-1);

// The viewer of this program; set from WM_INITDIALOG until its window has gone.
FCModelessDialog* s_viewer = nullptr;

// The cast is unchecked: whoever creates the viewer must pass an FCDesert as its parameter.
FCDesert& frameOf(const FCModelessDialog& viewer)
{
    return *static_cast<FCDesert*>(viewer.getParameter());
}

// One object for every opening: attached anew at each, emptied when the window goes.
UxListViewControl& watchListView()
{
    static UxListViewControl list;
    return list;
}

const UxListViewColumn* watchColumns()
{
    static UxListViewColumn columns[4];
    // The first entry reads as the end mark until it is filled, so the table is built once. The
    // fourth entry stays the end mark, as insertColumns is given no count.
    if (columns[0].isEnd()) {
        columns[0].set("id", 50, 0);
        columns[1].set("value", 70, 0);
        columns[2].set("解説", 200, 0);
        columns[3].setEnd();
    }
    return columns;
}

void resetList(UxListViewControl& list)
{
    list.deleteAllItems();
    list.enableGridLines();
    list.insertColumns(watchColumns(), 0);
}

// Rebuilds every row instead of updating cells. The watch lock is held through the whole walk, so
// the entries cannot change under the iterator for code that takes the same lock.
void fillList(FCDesert& frame)
{
    UxListViewControl& list = watchListView();
    FCCriticalSectionLock lock(frame.getRegisterWatchLock());
    list.lockRedraw();
    resetList(list);
    const RegisterWatchList& watch = frame.getRegisterWatch();
    FCString number;
    for (const FCIdStringMap::Entry& entry : watch.entries()) {
        number.setInt(entry.m_key);
        // Inserting at the current count appends, which keeps the rows in the map's ascending
        // order.
        const int row = list.insertCell(list.getItemCount(), 0, number.text(), defaultColour, defaultColour, -1, 0);
        // A failed insert ends the filling but not the function: the rows made so far stay, and
        // redrawing is still unlocked below.
        if (row < 0)
            break;
        number.setInt(watch.valueOf(entry.m_key));
        list.insertCell(row, 1, number.text(), defaultColour, defaultColour, -1, 0);
        list.insertCell(row, 2, entry.m_value.text(), defaultColour, defaultColour, -1, 0);
    }
    list.unlockRedraw();
}

void showListFull(HWND dialog)
{
    FCString text;
    text.create("監視できるレジスタは %d 個までです。\n追加できなかったレジスタがあります。",
        static_cast<int>(RegisterWatchList::capacity));
    MessageBoxA(dialog, text.text(), "レジスタの追加", MB_OK | MB_ICONWARNING);
}

void addRegisters(HWND dialog, FCDesert& frame)
{
    RegisterOperation operation = {0, 0, FCString()};
    FCDialog operationDialog(IDD_REGISTER_OPERATION);
    if (operationDialog.doModal(dialog, registerOperationDialogProc, &operation) != 1)
        return;
    // A refusal may come after part of the range was added, so the refresh below runs in either
    // case.
    if (!frame.watchRegisterRange(operation.m_from, operation.m_to, operation.m_comment.text()))
        showListFull(dialog);
    frame.refreshRegisterWatch();
}

void removeSelectedRegister(FCDesert& frame)
{
    UxListViewControl& list = watchListView();
    const int row = list.getSelectedItem(-1);
    FCString id;
    if (row < 0 || !list.getItemText(id, row, 0))
        return;
    // The register is taken from the id cell, not from the row number: with 3, 7 and 20 watched,
    // selecting row 1 removes register 7.
    frame.unwatchRegister(id.toInt(false));
    frame.refreshRegisterWatch();
}

void saveList(HWND dialog, FCDesert& frame)
{
    // A reference to the frame's own string, shared with loading: a choice made here sets the
    // starting folder of the next dialog for either.
    FCString& path = frame.getWatchListPath();
    if (!chooseRegisterListFile(dialog, path))
        return;
    std::string text;
    {
        // The lock covers only the making of the text. The file is written after its release, so a
        // retry box waiting for the user does not block other users of the watch list.
        FCCriticalSectionLock lock(frame.getRegisterWatchLock());
        text = registerListText(frame.getRegisterWatch().entries());
    }
    writeRegisterListFile(path.text(), text);
}

void loadList(HWND dialog, FCDesert& frame)
{
    FCString& path = frame.getWatchListPath();
    if (!chooseRegisterListFile(dialog, path))
        return;
    const std::string bytes = readRegisterListFile(path.text());
    bool full = false;
    try {
        // Lines are added to the registers already watched; nothing is cleared first. The callback
        // answers false at the first refusal, with full set, and the lines taken before it stay.
        registerListForm::read(bytes.data(), bytes.size(), [&](const registerListForm::Line& line) {
            // The line gives a pointer and a length, while watchRegister takes a terminated
            // string, hence the copy.
            const std::string description(line.description, line.descriptionLength);
            full = !frame.watchRegister(line.index, description.c_str());
            return !full;
        });
    } catch (CannotReadException& refusal) {
        // Not a list: nothing of it was taken.
        refusal.report(dialog);
        return;
    }
    frame.refreshRegisterWatch();
    if (full)
        showListFull(dialog);
}

void onCommand(HWND dialog, FCDesert& frame, int id)
{
    // A file that could not be opened, read or written was offered for retry already, and
    // the user gave up. The list stays as it was, and the viewer stays open.
    try {
        switch (id) {
        case IDC_WATCH_ADD:
            addRegisters(dialog, frame);
            break;
        case IDC_WATCH_REMOVE:
            removeSelectedRegister(frame);
            break;
        case IDC_WATCH_CLEAR:
            frame.clearWatch();
            frame.refreshRegisterWatch();
            break;
        case IDC_WATCH_SAVE:
            saveList(dialog, frame);
            break;
        case IDC_WATCH_LOAD:
            loadList(dialog, frame);
            break;
        case IDCANCEL:
            // Posted, not destroyed here, so this command has returned before the window and its
            // viewer go.
            PostMessageA(dialog, WM_CLOSE, 0, 0);
            break;
        default:
            break;
        }
    } catch (const CannotOpenException&) {
    } catch (const CannotReadException&) {
    } catch (const CannotWriteException&) {
    } catch (Diagnostic& fault) {
        fault.report(dialog);
    }
}

void onInitDialog(HWND dialog, FCModelessDialog& viewer)
{
    // Comes first: the dialog procedure turns away messages for a window whose handle the viewer
    // does not hold yet.
    viewer.setHandle(dialog);
    UxListViewControl& list = watchListView();
    list.attach(dialog, IDC_WATCH_LIST);
    list.setDialogCode(DLGC_WANTALLKEYS);
    resetList(list);
    list.unlockRedraw();
    const int besideList = FCDialogBase::POS_::followRight | FCDialogBase::POS_::keepTop;
    const int belowList = FCDialogBase::POS_::followRight | FCDialogBase::POS_::followBottom;
    viewer.addAnchor(IDC_WATCH_ADD, besideList);
    viewer.addAnchor(IDC_WATCH_REMOVE, besideList);
    viewer.addAnchor(IDC_WATCH_CLEAR, besideList);
    viewer.addAnchor(IDC_WATCH_SAVE, belowList);
    viewer.addAnchor(IDC_WATCH_LOAD, belowList);
    viewer.addAnchor(IDCANCEL, belowList);
    viewer.center(-1, -1, false);
    // A list watched before this opening shows at once.
    fillList(frameOf(viewer));
}

}   // namespace

INT_PTR CALLBACK registerWatchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        s_viewer = reinterpret_cast<FCModelessDialog*>(lParam);
        onInitDialog(dialog, *s_viewer);
        return TRUE;
    }
    // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find no viewer and get the default
    // handling. Past this check the frame can be fetched from the viewer.
    if (s_viewer == nullptr || s_viewer->getHandle() != dialog)
        return FALSE;
    FCDesert& frame = frameOf(*s_viewer);
    switch (message) {
    case WM_SIZE:
        watchListView().layout(0x0011, nullptr, 0x04040808, 0);
        s_viewer->layout();
        return TRUE;
    case registerWatchRefresh:
        // A message that take refuses is still answered with TRUE, but the rows stay as they are.
        if (ownMessages::take(dialog, message, wParam, lParam))
            fillList(frame);
        return TRUE;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->idFrom != IDC_WATCH_LIST || header->code != NM_CUSTOMDRAW)
            return FALSE;
        // A dialog procedure's return value only says whether the message was handled, so the
        // custom-draw answer has to go through DWLP_MSGRESULT together with TRUE.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT,
            watchListView().onCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam)));
        return TRUE;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            onCommand(dialog, frame, LOWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        // The viewer is modeless, so it is ended with DestroyWindow; EndDialog is for modal
        // dialogs.
        DestroyWindow(dialog);
        return TRUE;
    case WM_DESTROY:
        // The rows' cells are the list object's to free, however the window goes.
        watchListView().deleteAllItems();
        return TRUE;
    case WM_NCDESTROY:
        // Cleared before the frame deletes the viewer, so that no message can reach it through
        // this pointer afterwards. The frame reference was fetched above, while the viewer still
        // existed.
        s_viewer = nullptr;
        // The next command 40005 opens a new viewer.
        frame.deleteRegisterWatch();
        return TRUE;
    default:
        return FALSE;
    }
}
