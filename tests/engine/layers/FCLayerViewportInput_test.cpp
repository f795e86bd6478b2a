// A layer viewport's input queue and messages on this thread, as the window thread serves
// them: mouse records and notices, the 200-record limit, sound ends, drops, palette items
// and code texts from the clipboard, the palette drag, and the notices of the layers.

#include "engine/layers/FCLayerViewport.h"

#include "engine/viewport/FCPopupViewport.h"

#include "support/DialogDriver.h"
#include "support/ForeignSender.h"
#include "support/LayerTestViews.h"
#include "support/TestPaths.h"

#include "sound/device/FCWaveDevice.h"

#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using layertest::LayerView;

// Sends a layer viewport the messages its window would get and checks the records that reach its
// input queue. SendMessageA on the window's own thread runs the handler before it returns, so
// m_inputQueue can be read straight away; the end of a sound that is not awaited needs the message
// loop pumped first. Mouse records depend on m_inputEnabled, while code, sound and palette records
// come without it. Palette and code texts pass through the real clipboard, which the tests share.
// position packs x into the low word and y into the high word, as mouse messages carry them.
LPARAM position(int x, int y)
{
    return static_cast<LPARAM>((static_cast<DWORD>(y) << 16) | (static_cast<DWORD>(x) & 0xFFFF));
}

// Copies the records without taking them out, so the viewport's count stays as it was.
std::vector<FCLVMouseInput> queued(FCLayerViewport& view)
{
    std::vector<FCLVMouseInput> records;
    FCNListIterator<FCLVMouseInput> walk(view.m_inputQueue);
    while (const FCLVMouseInput* r = walk.next())
        records.push_back(*r);
    return records;
}

bool isSet(FCEvent& event)
{
    return WaitForSingleObject(event.handle(), 0) == WAIT_OBJECT_0;
}

// The block includes the closing zero and has to be movable for the clipboard. EmptyClipboard
// comes first because it makes the window the clipboard's owner, which SetClipboardData relies on.
// Once that call succeeds the system owns the block, so it is not freed here.
void putPaletteText(HWND owner, const std::string& text)
{
    const UINT format = RegisterClipboardFormatA("CgPaletteLocalText");
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(format, block);
    CloseClipboard();
}

TEST(LayerViewportInput, AFullQueueIsEmptiedBeforeTheNextRecord)
{
    LayerView view;
    HWND window = view->getHandle();
    view->m_inputEnabled = 1;
    // With input on, 200 moves fill the queue to its limit. The next move drops them all and stays
    // as the one record, so it is the newest position that survives.
    for (int i = 0; i < FCLayerViewport::inputQueueLimit; ++i)
        SendMessageA(window, WM_MOUSEMOVE, 0, position(i, 2));
    EXPECT_EQ(view->m_inputQueue.count(), 200);
    SendMessageA(window, WM_MOUSEMOVE, 0, position(300, 400));
    const std::vector<FCLVMouseInput> records = queued(view.view());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].m_x, 300);
    EXPECT_EQ(records[0].m_y, 400);
    EXPECT_EQ(records[0].m_kind, FCLVMouseInput::kindMove);
    EXPECT_TRUE(isSet(view->m_inputEvent));
}

TEST(LayerViewportInput, MouseMessagesAndNoticesBecomeRecords)
{
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        int inputEnabled;
        int kind;   // 0: nothing queued
        int x, y;
        bool eventSet;
    };
    // In a left press, wParam -1 and -2 mark notices instead of button states. A code notice puts
    // its whole lParam, 0x12345, into x and is queued even with input off, while mouse records
    // need input on. A left press with input off still sets the event; a right press, a release or
    // a move does not. Coordinates are taken as unsigned words, so 65535 stays 65535 and does not
    // become -1.
    const Case cases[] = {
        // A sound's end comes only as the viewport's own notice (onFinish, below).
        {"sound end not its own", WM_LBUTTONDOWN, WPARAM(-1), position(5, 7), 0, 0, 0, 0, true},
        {"code notice, input off", WM_LBUTTONDOWN, WPARAM(-2), 0x12345, 0, 5, 0x12345, 0, true},
        {"press, input off", WM_LBUTTONDOWN, MK_LBUTTON, position(3, 4), 0, 0, 0, 0, true},
        {"press", WM_LBUTTONDOWN, MK_LBUTTON, position(3, 4), 1, 1, 3, 4, true},
        {"release", WM_LBUTTONUP, 0, position(65535, 9), 1, 3, 65535, 9, true},
        {"release, input off", WM_LBUTTONUP, 0, position(1, 1), 0, 0, 0, 0, false},
        {"right press", WM_RBUTTONDOWN, MK_RBUTTON, position(8, 9), 1, -1, 8, 9, true},
        {"right press, input off", WM_RBUTTONDOWN, MK_RBUTTON, position(8, 9), 0, 0, 0, 0, false},
        {"move, input off", WM_MOUSEMOVE, 0, position(8, 9), 0, 0, 0, 0, false},
    };
    LayerView view;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->clearInput();
        view->m_inputEvent.reset();
        view->m_inputEnabled = c.inputEnabled;
        EXPECT_EQ(SendMessageA(view->getHandle(), c.message, c.wParam, c.lParam), 0);
        const std::vector<FCLVMouseInput> records = queued(view.view());
        EXPECT_EQ(isSet(view->m_inputEvent), c.eventSet);
        if (c.kind == 0) {
            EXPECT_TRUE(records.empty());
            continue;
        }
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].m_kind, c.kind);
        EXPECT_EQ(records[0].m_x, c.x);
        EXPECT_EQ(records[0].m_y, c.y);
    }
}

TEST(LayerViewportInput, ASoundEndIsQueuedUnlessItIsTheAwaitedOne)
{
    LayerView view;
    view->m_awaitedSound = 5;
    // Calls onFinish from a thread that does not own the window. The awaited sound 5 is marked in
    // m_awaitedSound directly, while 9 becomes a record once this thread pumps its messages.
    std::thread device([&view] {
        view->onFinish(5);
        view->onFinish(9);
    });
    device.join();
    EXPECT_EQ(view->m_awaitedSound, 5 | FCLayerViewport::soundEnded);
    ASSERT_TRUE(hosttest::HostWindows::pumpUntil([&view] { return view->m_inputQueue.count() != 0; }));
    std::vector<FCLVMouseInput> records = queued(view.view());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].m_kind, FCLVMouseInput::kindSoundEnd);
    EXPECT_EQ(records[0].m_x, 9);

    view->clearInput();
    // With -1 no sound is awaited, so the next end is queued; its cookie gives 0x10005 & 0xFFFF =
    // 5.
    view->m_awaitedSound = -1;
    view->onFinish(0x10005);   // the cookie's low 16 bits go into the record
    ASSERT_TRUE(hosttest::HostWindows::pumpUntil([&view] { return view->m_inputQueue.count() != 0; }));
    records = queued(view.view());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].m_x, 5);
}

TEST(LayerViewportInput, TheEndOfASoundThatCannotBePlayedComesAtOnce)
{
    LayerView view;
    FCWaveDevice device;
    ASSERT_TRUE(device.m_devicePresent);
    const std::string missing = testsupport::scratchDir() + "\\gone.wav";
    auto playMissing = [&](int cookie) {
        // load reports the missing file in a dialog and waits there, so the driver that presses OK
        // has to exist before the call.
        testsupport::DialogDriver ok(testsupport::DialogDriver::press(IDOK));
        device.load(3, missing.c_str(), 0, 0, -1, 20, nullptr, 0, 0, 0, 0);
        EXPECT_TRUE(ok.sawDialog());
        // Listener and cookie must be in place before play, because play on a channel without a
        // sound reports the end during the call: the mark for 5 is there right afterwards, without
        // pumping.
        device.m_channels[3].m_finishListener = &view.view();
        device.m_channels[3].m_finishCookie = cookie;
        device.play(3, true);
    };
    view->m_awaitedSound = 5;
    playMissing(5);
    EXPECT_EQ(view->m_awaitedSound, 5 | FCLayerViewport::soundEnded);
    view->m_awaitedSound = -1;
    playMissing(9);
    ASSERT_TRUE(hosttest::HostWindows::pumpUntil([&view] { return view->m_inputQueue.count() != 0; }));
    const std::vector<FCLVMouseInput> records = queued(view.view());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].m_kind, FCLVMouseInput::kindSoundEnd);
    EXPECT_EQ(records[0].m_x, 9);
}

TEST(LayerViewportInput, PoppingMovesTheFirstRecordOut)
{
    LayerView view;
    view->m_inputEnabled = 1;
    SendMessageA(view->getHandle(), WM_LBUTTONDOWN, MK_LBUTTON, position(1, 2));
    SendMessageA(view->getHandle(), WM_LBUTTONUP, 0, position(3, 4));
    FCLVMouseInput out(-9, -9, -9);
    SendMessageA(view->getHandle(), FCLayerViewport::msgPopInput, 0, reinterpret_cast<LPARAM>(&out));
    EXPECT_EQ(out.m_kind, FCLVMouseInput::kindLeftDown);
    SendMessageA(view->getHandle(), FCLayerViewport::msgPopInput, 0, reinterpret_cast<LPARAM>(&out));
    EXPECT_EQ(out.m_kind, FCLVMouseInput::kindLeftUp);
    EXPECT_EQ(out.m_x, 3);
    SendMessageA(view->getHandle(), FCLayerViewport::msgPopInput, 0, reinterpret_cast<LPARAM>(&out));
    EXPECT_EQ(out.m_kind, FCLVMouseInput::kindLeftUp);   // an empty queue leaves it

    // Out pointers outside this program's writable memory are left alone.
    SendMessageA(view->getHandle(), WM_LBUTTONDOWN, MK_LBUTTON, position(1, 2));
    void* readOnly = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READONLY);
    // msgPopInput takes its pointer in lParam and msgActiveWindow in wParam, so both are tried
    // with each address. A refused pop must also leave the record queued, hence the count of 1
    // afterwards.
    for (LPARAM foreign : {LPARAM(0), LPARAM(0x10), reinterpret_cast<LPARAM>(readOnly)}) {
        SendMessageA(view->getHandle(), FCLayerViewport::msgPopInput, 0, foreign);
        SendMessageA(view->getHandle(), FCLayerViewport::msgActiveWindow, static_cast<WPARAM>(foreign), 0);
    }
    VirtualFree(readOnly, 0, MEM_RELEASE);
    EXPECT_EQ(view->m_inputQueue.count(), 1);

    HWND active = reinterpret_cast<HWND>(1);
    SendMessageA(view->getHandle(), FCLayerViewport::msgActiveWindow, reinterpret_cast<WPARAM>(&active), 0);
    EXPECT_EQ(active, GetActiveWindow());
    SendMessageA(view->getHandle(), WM_LBUTTONDOWN, MK_LBUTTON, position(1, 2));
    SendMessageA(view->getHandle(), FCLayerViewport::msgClearInput, 0, 0);
    EXPECT_EQ(view->m_inputQueue.count(), 0);
}

TEST(LayerViewportInput, PopAndActiveWindowRequestsOfAnotherProgramWriteNowhere)
{
    LayerView view;
    view->m_inputEnabled = 1;
    // This record is what a wrongly obeyed pop would take away; the count of one at the end also
    // rules out an added sound end.
    SendMessageA(view->getHandle(), WM_LBUTTONDOWN, MK_LBUTTON, position(1, 2));
    using testsupport::ForeignMessage;
    testsupport::ForeignAddresses foreign;
    const auto window = reinterpret_cast<DWORD_PTR>(view->getHandle());
    std::vector<ForeignMessage> messages;
    for (DWORD_PTR bad : foreign.unwritable()) {
        messages.push_back({ForeignMessage::send, window, FCLayerViewport::msgPopInput, 0, static_cast<LPARAM>(bad)});
        messages.push_back({ForeignMessage::send, window, FCLayerViewport::msgActiveWindow, bad, 0});
    }
    // Nor does another program's sound end reach the queue.
    messages.push_back({ForeignMessage::post, window, WM_LBUTTONDOWN, FCLayerViewport::soundEndNotice, 7});
    ASSERT_TRUE(testsupport::deliverFromAnotherProcess(messages));
    EXPECT_EQ(queued(view.view()).size(), 1u);   // not popped, nothing added
    EXPECT_TRUE(foreign.readOnlyIntact());
}

// A record that begins in writable memory and ends in a read-only page is written nowhere;
// the whole record in front of that page is.
TEST(LayerViewportInput, APopWritesOnlyIntoAWholeRecordOfWritableMemory)
{
    LayerView view;
    view->m_inputEnabled = 1;
    SendMessageA(view->getHandle(), WM_LBUTTONDOWN, MK_LBUTTON, position(1, 2));
    const size_t page = 4096;
    auto* pages = static_cast<unsigned char*>(VirtualAlloc(nullptr, 2 * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    std::memset(pages, 0xA5, 2 * page);
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(pages + page, page, PAGE_READONLY, &old));
    unsigned char* const edge = pages + page;
    // inside is the number of record bytes that lie in the writable page, from 1 to one less than
    // the record's size, so the rest falls into the read-only page. The write must be refused as a
    // whole: checking the first byte alone would let it through, and a partial copy would disturb
    // the 0xA5 pattern.
    for (size_t inside = 1; inside < sizeof(FCLVMouseInput); ++inside) {
        SCOPED_TRACE(inside);
        SendMessageA(view->getHandle(), FCLayerViewport::msgPopInput, 0, reinterpret_cast<LPARAM>(edge - inside));
        EXPECT_EQ(view->m_inputQueue.count(), 1);
    }
    EXPECT_EQ(std::count(pages, pages + 2 * page, 0xA5), static_cast<std::ptrdiff_t>(2 * page));
    // Ends on the last writable byte, so this record is filled and leaves the queue.
    auto* whole = reinterpret_cast<FCLVMouseInput*>(edge - sizeof(FCLVMouseInput));
    SendMessageA(view->getHandle(), FCLayerViewport::msgPopInput, 0, reinterpret_cast<LPARAM>(whole));
    EXPECT_EQ(view->m_inputQueue.count(), 0);
    EXPECT_EQ(whole->m_kind, FCLVMouseInput::kindLeftDown);
    EXPECT_EQ(whole->m_x, 1);
    EXPECT_EQ(whole->m_y, 2);
    VirtualFree(pages, 0, MEM_RELEASE);
}

// A drop with two names, as the shell hands one over.
HDROP makeDrop(POINT point)
{
    // The list is a row of zero-terminated names closed by an empty one. The literal's own
    // terminator supplies that last zero: 8 + 1 + 8 + 1 + 1 = 19 bytes.
    const char names[] = "C:\\a.txt\0C:\\b.txt\0";
    // Zeroed memory leaves fWide at 0, which marks the names as ANSI text; pFiles is their offset
    // from the start of the header. Releasing the block falls to the receiver of WM_DROPFILES, so
    // a new one is made for each drop.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + sizeof names + 1);
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    header->pt = point;
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names, sizeof names);
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

TEST(LayerViewportInput, DroppedFilesAreNamedAndQueuedOnlyWithInput)
{
    LayerView view;
    // A leftover name: a drop clears the list even when input is off and nothing is queued.
    view->m_droppedNames.addTail(new FCString("old"), FCOwnership::owned);
    SendMessageA(view->getHandle(), WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop(POINT{4, 5})), 0);
    EXPECT_EQ(view->m_droppedNames.count(), 0);
    EXPECT_EQ(view->m_inputQueue.count(), 0);

    view->m_inputEnabled = 1;
    SendMessageA(view->getHandle(), WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop(POINT{4, 5})), 0);
    std::vector<std::string> names;
    FCXListIterator<FCString> walk(view->m_droppedNames);
    while (const FCString* name = walk.next())
        names.push_back(name->text());
    EXPECT_EQ(names, (std::vector<std::string>{"C:\\a.txt", "C:\\b.txt"}));
    const std::vector<FCLVMouseInput> records = queued(view.view());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].m_kind, FCLVMouseInput::kindDrop);
    EXPECT_EQ(records[0].m_x, 4);
    EXPECT_EQ(records[0].m_y, 5);
    view->clearDroppedFiles();
    EXPECT_EQ(view->m_droppedNames.count(), 0);
}

TEST(LayerViewportInput, APaletteItemNeedsAllFourFieldsAndItsId)
{
    struct Case {
        const char* text;   // null: the format is not on the clipboard
        unsigned id;
        bool queued;
    };
    // The fields are id, screen x, screen y and name. The id may be decimal, hexadecimal or
    // binary, so 12, 0xC and 0b1100 all match 12, while a text for 12 sent with id 13 is refused.
    // A refused or missing item still clears the old names, leaves the format off the clipboard
    // and gets the same reply.
    const Case cases[] = {
        {"12,100,200,背景", 12, true},
        {"12,100,200,背景", 13, false},
        {"0xC,100,200,背景", 12, true},
        {"0b1100,100,200,背景", 12, true},
        {"12,100,200", 12, false},
        {"12,100", 12, false},
        {"", 12, false},
        {nullptr, 12, false},
    };
    LayerView view;
    HWND window = view->getHandle();
    const UINT format = RegisterClipboardFormatA("CgPaletteLocalText");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(none)");
        view->clearInput();
        view->m_droppedNames.addTail(new FCString("old"), FCOwnership::owned);
        if (c.text != nullptr) {
            putPaletteText(window, c.text);
        } else if (OpenClipboard(window)) {
            EmptyClipboard();
            CloseClipboard();
        }
        EXPECT_EQ(static_cast<DWORD>(SendMessageA(window, FCLayerViewport::msgPastePaletteItem, 0, c.id)),
            FCLayerViewport::clipboardReply);
        EXPECT_FALSE(IsClipboardFormatAvailable(format));
        const std::vector<FCLVMouseInput> records = queued(view.view());
        if (!c.queued) {
            EXPECT_TRUE(records.empty());
            EXPECT_EQ(view->m_droppedNames.count(), 0);
            continue;
        }
        // The text gives screen coordinates but the record holds client ones, so the expected
        // point is converted the same way.
        POINT expected = {100, 200};
        ScreenToClient(window, &expected);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].m_kind, FCLVMouseInput::kindDrop);
        EXPECT_EQ(records[0].m_x, expected.x);
        EXPECT_EQ(records[0].m_y, expected.y);
        ASSERT_EQ(view->m_droppedNames.count(), 1);
        FCString* name = nullptr;
        view->m_droppedNames.peekHead(name);
        EXPECT_STREQ(name->text(), "背景");
    }
}

TEST(LayerViewportInput, ACodeTextIsTakenWithItsNotice)
{
    LayerView view;
    putPaletteText(view->getHandle(), "scene 3");
    // The whole text goes into m_codeText, and two signals tell of it: a notice flag and a code
    // record whose x says what arrived. The format is off the clipboard afterwards.
    EXPECT_EQ(static_cast<DWORD>(SendMessageA(view->getHandle(), FCLayerViewport::msgCodeText, 0, 0)),
        FCLayerViewport::clipboardReply);
    EXPECT_STREQ(view->m_codeText.text(), "scene 3");
    EXPECT_EQ(view->noticeFlags(), FCLayerViewport::noticeCodeText);
    const std::vector<FCLVMouseInput> records = queued(view.view());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].m_kind, FCLVMouseInput::kindCode);
    EXPECT_EQ(records[0].m_x, FCLayerViewport::codeTextArrived);
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormatA("CgPaletteLocalText")));
}

TEST(LayerViewportInput, APaletteDragRunsFromItsStartToTheNextRelease)
{
    LayerView view;
    HWND window = view->getHandle();
    // wParam carries the position and lParam the width and height; the reply is the popup's
    // address. While one drag runs, a second start gets 0.
    const WPARAM at = static_cast<WPARAM>(position(10, 20));
    const LPARAM size = position(30, 40);
    auto* popup = reinterpret_cast<FCPopupViewport24*>(
        SendMessageA(window, FCLayerViewport::msgStartPaletteDrag, at, size));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup, view->m_dragPopup);
    EXPECT_EQ(popup->getClientWidth(), 30);
    EXPECT_EQ(popup->getClientHeight(), 40);
    EXPECT_EQ(SendMessageA(window, FCLayerViewport::msgStartPaletteDrag, at, size), 0);
    EXPECT_EQ(view->m_dropX, FCLayerViewport::noDrop);
    EXPECT_EQ(view->m_dropY, FCLayerViewport::noDrop);

    // Input was never turned on here, and a left press would then normally still set the event.
    // That it stays clear shows the drag swallowing these messages.
    view->m_inputEvent.reset();
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, position(1, 1));
    SendMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, position(1, 1));
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, position(2, 2));
    EXPECT_EQ(view->m_inputQueue.count(), 0);
    EXPECT_FALSE(isSet(view->m_inputEvent));

    // The drop position is the cursor's place on the screen, not the (2, 2) of the message, so it
    // is read just before the release and must not change in between.
    POINT cursor = {0, 0};
    GetCursorPos(&cursor);
    SendMessageA(window, WM_LBUTTONUP, 0, position(2, 2));
    EXPECT_EQ(view->m_dragPopup, nullptr);
    EXPECT_EQ(view->m_dropX, cursor.x);
    EXPECT_EQ(view->m_dropY, cursor.y);
    const std::vector<FCLVMouseInput> records = queued(view.view());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].m_kind, FCLVMouseInput::kindCode);
    EXPECT_EQ(records[0].m_x, FCLayerViewport::codeDragEnded);
}

// A layer's notice may come from any thread; it waits for the input lock like the queue.
TEST(LayerViewportInput, NoticesTakeTheInputLock)
{
    LayerView view;
    view->registerLayer(3, 8, 8, 0, 0, 8, 8, 0, 0, 8, 8, 0, 0, -2, 16, -1, 0);
    // Declared outside the block so that it is joined after the lock is released; joining while
    // holding the lock would wait forever.
    std::thread other;
    {
        FCCriticalSectionLock held(view->m_inputLock);
        other = std::thread([&view] { view->notifyLayer(3, 17); });
        // The holder is one use and the waiting thread the second, so after this loop notifyLayer
        // is known to be held up, and the empty list proves that it waits.
        while (view->m_inputLock.useCount() < 2)
            Sleep(1);
        EXPECT_EQ(view->m_notices.count(), 0);
    }
    other.join();
    int notice = 0;
    ASSERT_TRUE(view->m_notices.peekHead(notice));
    EXPECT_EQ(notice, 3 * 256 + 17);
}

} // namespace
