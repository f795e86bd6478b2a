// The client window with a real scenario host and the frame's fixture scenario DLL: the end
// of the scenario closes the frame, the close query's answers, editor mode's empty close
// text, the window-state requests, the layout tool's requests with foreign pointers, and
// the movie requests with movies of our own.

#include "support/ForeignSender.h"
#include "support/HostTestWindows.h"

#include "shell/frame/FCDesert.h"
#include "shell/client/FCDesertClient.h"
#include "shell/client/FCMovieRequest.h"
#include "shell/client/FCNameEntryRequest.h"
#include "shell/entry/RunModeFlags.h"

#include "engine/host/FCOasys.h"
#include "engine/input/FCTextInputRequest.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/movie/UxWmvWindow.h"
#include "engine/viewport/UxWindowConfig.h"

#include "core/threads/OwnMessages.h"
#include "core/threads/UxCallbackGuard.h"

#include "support/MovieTestFiles.h"

#include "soak/common/ProcessCounters.h"

#include "support/DialogDriver.h"
#include "support/ModalScript.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using hosttest::HostWindows;

// A frame object without its window, a parent window standing in for it, and the client
// created from a ZEKO.ini that names the fixture DLL and the entry.
class ClientUnderTest {
public:
    explicit ClientUnderTest(const char* entry)
        : m_frame(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL), m_client(m_windows.main(), &m_frame)
    {
        std::string folder = testsupport::scratchDir() + "\\client";
        CreateDirectoryA(folder.c_str(), nullptr);
        std::string settings = "[release]\r\nscenario=" + testsupport::exeDir() + "\\desert_scenario_module.dll\r\nentry="
            + entry + "\r\n";
        HANDLE file = CreateFileA((folder + "\\ZEKO.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
            FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, settings.data(), static_cast<DWORD>(settings.size()), &written, nullptr);
        CloseHandle(file);
        char previous[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, previous);
        SetCurrentDirectoryA(folder.c_str());
        m_created = m_client.create() != 0;
        SetCurrentDirectoryA(previous);
    }

    bool created() const { return m_created; }
    FCDesert& frame() { return m_frame; }
    FCDesertClient& client() { return m_client; }
    HostWindows& windows() { return m_windows; }
    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return SendMessageA(m_client.getHandle(), message, wParam, lParam);
    }
    // As the host's window procedure sends the close query.
    LRESULT sendOwn(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return ownMessages::send(m_client.getHandle(), message, wParam, lParam);
    }
    // The frame's window goes when the client posts it WM_CLOSE.
    bool frameCloses() { return HostWindows::pumpUntil([this] { return !IsWindow(m_windows.main()); }); }

private:
    HostWindows m_windows;
    FCDesert m_frame;
    FCDesertClient m_client;
    bool m_created;
};

TEST(DesertClient, TheScenariosEndClosesTheFrame)
{
    ClientUnderTest test("hege");
    ASSERT_TRUE(test.created());
    ASSERT_NE(test.client().getHost(), nullptr);
    EXPECT_EQ(test.client().getHost()->getLaunchInfo()->m_mainWindow, test.windows().main());
    EXPECT_TRUE(test.frameCloses());
    EXPECT_FALSE(test.client().getHost()->m_scenarioThread.isRunning());
}

// Another program's end-of-scenario notice while the scenario runs, and its close query
// with the host's guard word: the client neither waits for the scenario thread (which would
// hold this thread until the scenario ends) nor closes the frame, and asks the player
// nothing (the send would wait for the answer), answering as to a number it does not know.
TEST(DesertClient, AnotherProgramsScenarioEndAndCloseQueryAreTakenForNothing)
{
    ClientUnderTest test("linger");
    ASSERT_TRUE(test.created());
    using testsupport::ForeignMessage;
    const auto client = reinterpret_cast<DWORD_PTR>(test.client().getHandle());
    std::vector<LRESULT> answers;
    ASSERT_TRUE(testsupport::deliverFromAnotherProcess({{ForeignMessage::post, client, FCOasys::msgScenarioEnded, 0, 0},
        {ForeignMessage::send, client, FCOasys::msgCloseQuery, FCOasys::closeQueryGuard, 0}}, &answers));
    EXPECT_EQ(answers, (std::vector<LRESULT>{0, 0}));
    HostWindows::pumpUntil([] { return false; }, 200);
    EXPECT_TRUE(IsWindow(test.windows().main()));
    EXPECT_TRUE(test.client().getHost()->m_scenarioThread.isRunning());
}

TEST(DesertClient, TheCloseQueryAsksWithTheExitConfirmationUnlessTheFrameIsMinimised)
{
    ClientUnderTest test("linger");
    ASSERT_TRUE(test.created());
    // A query without the guard word, or not the host's own (another program's, which the
    // watchdog fails if it shows the question), is answered 0.
    EXPECT_EQ(test.sendOwn(FCOasys::msgCloseQuery, FCOasys::closeQueryGuard + 1, 0), 0);
    EXPECT_EQ(test.send(FCOasys::msgCloseQuery, FCOasys::closeQueryGuard, 0), 0);
    const struct {
        const char* what;
        bool editor;
        testsupport::DialogDriver::Action action;
        LRESULT answer;
        const char* question;
    } cases[] = {
        {"はい", false, testsupport::DialogDriver::press(IDYES), IDYES, "ゲームを終了しますか？"},
        {"いいえ", false, testsupport::DialogDriver::press(IDNO), IDNO, "ゲームを終了しますか？"},
        {"Escape", false, testsupport::DialogDriver::press(IDCANCEL), IDNO, "ゲームを終了しますか？"},
        {"in editor mode", true, testsupport::DialogDriver::press(IDYES), IDYES, "レイアウトエディタを終了しますか？"},
    };
    for (const auto& c : cases) {
        const unsigned saved = runModeFlags;
        if (c.editor)
            setEditorLevel(1);
        testsupport::DialogDriver driver(c.action);
        EXPECT_EQ(test.sendOwn(FCOasys::msgCloseQuery, FCOasys::closeQueryGuard, 0), c.answer) << c.what;
        runModeFlags = saved;
        EXPECT_EQ(driver.title(), "終了の確認") << c.what;
        EXPECT_EQ(driver.text(), c.question) << c.what;
    }
    test.frame().setStateMinimized();
    EXPECT_EQ(test.sendOwn(FCOasys::msgCloseQuery, FCOasys::closeQueryGuard, 0), IDYES);
    // The player's close on the main window then ends the waiting scenario and the frame.
    SendMessageA(test.windows().main(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(test.frameCloses());
}

TEST(DesertClient, EditorModeClosesWithoutAskingAndStartsTheLayouter)
{
    unsigned saved = runModeFlags;
    setEditorLevel(2);
    {
        ClientUnderTest test("hege");
        ASSERT_TRUE(test.created());
        FCOasys& host = *test.client().getHost();
        EXPECT_EQ(host.m_closeText[0], '\0');
        EXPECT_EQ(host.getLaunchInfo()->m_editorLevel, 2);
        EXPECT_TRUE(host.m_entryName == "layouter");
        SendMessageA(test.windows().main(), WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_TRUE(test.frameCloses());
    }
    runModeFlags = saved;
}

TEST(DesertClient, WindowStateRequestsAnswerFromTheFrame)
{
    ClientUnderTest test("linger");
    ASSERT_TRUE(test.created());
    bool maximized = true;
    int width = -1;
    test.send(FCDesertClient::msgFrameState, reinterpret_cast<WPARAM>(&maximized), reinterpret_cast<LPARAM>(&width));
    EXPECT_FALSE(maximized);
    EXPECT_EQ(width, test.frame().getWindowWidth());
    test.frame().setStateMaximized();
    test.send(FCDesertClient::msgFrameState, reinterpret_cast<WPARAM>(&maximized), 0);
    EXPECT_TRUE(maximized);
    HWND active = reinterpret_cast<HWND>(1);
    test.send(FCDesertClient::msgActiveWindow, reinterpret_cast<WPARAM>(&active), 0);
    EXPECT_EQ(active, GetActiveWindow());
}

TEST(DesertClient, RequestsReadAndWriteNoForeignPointer)
{
    ClientUnderTest test("linger");
    ASSERT_TRUE(test.created());
    void* guarded = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    BYTE* readOnly = static_cast<BYTE*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    std::memset(readOnly, 0x5A, 4096);
    DWORD old = 0;
    VirtualProtect(readOnly, 4096, PAGE_READONLY, &old);
    // The window-state answers go nowhere but to writable memory of this process.
    const WPARAM unwritable[] = {0x10, reinterpret_cast<WPARAM>(guarded), reinterpret_cast<WPARAM>(readOnly)};
    for (WPARAM pointer : unwritable) {
        EXPECT_EQ(test.send(FCDesertClient::msgActiveWindow, pointer, 0), 0);
        EXPECT_EQ(test.send(FCDesertClient::msgFrameState, pointer, static_cast<LPARAM>(pointer)), 0);
    }
    EXPECT_EQ(readOnly[0], 0x5A);
    char* unterminated = static_cast<char*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    std::memset(unterminated, 'a', 4096);
    const LPARAM foreign[] = {0, 0x10, reinterpret_cast<LPARAM>(guarded), reinterpret_cast<LPARAM>(unterminated)};
    for (LPARAM pointer : foreign)
        EXPECT_EQ(test.send(FCDesertClient::msgEditorRequest, FCDesertClient::editorSetFilePath, pointer), 0);
    const char own[] = "C:\\layout\\scene.txt";
    EXPECT_EQ(test.send(FCDesertClient::msgEditorRequest, FCDesertClient::editorSetFilePath,
                  reinterpret_cast<LPARAM>(own)),
        0);
    EXPECT_EQ(test.send(FCDesertClient::msgEditorRequest, FCDesertClient::editorWatchMap, 0), 0);   // viewer closed
    VirtualFree(guarded, 0, MEM_RELEASE);
    VirtualFree(readOnly, 0, MEM_RELEASE);
    VirtualFree(unterminated, 0, MEM_RELEASE);
}

TEST(DesertClient, RequestsOfAnotherProgramWithForeignAddressesAreRefused)
{
    ClientUnderTest test("linger");
    ASSERT_TRUE(test.created());
    using testsupport::ForeignMessage;
    testsupport::ForeignAddresses foreign;
    const auto client = reinterpret_cast<DWORD_PTR>(test.client().getHandle());
    auto send = [client](UINT message, DWORD_PTR wParam, DWORD_PTR lParam) {
        return ForeignMessage {ForeignMessage::send, client, message, wParam, static_cast<LPARAM>(lParam)};
    };
    // Records whose texts lie outside this program's memory, and no records at all: no
    // screen, box or movie opens (the send would wait for it), and nothing is written.
    std::vector<ForeignMessage> messages;
    std::vector<DWORD_PTR> records = foreign.unwritable();
    records.push_back(foreign.pointing());
    for (DWORD_PTR bad : records) {
        messages.push_back(send(FCDesertClient::msgNameEntry, bad, 0));
        messages.push_back(send(FCDesertClient::msgTextInput, bad, 0));
        messages.push_back(send(FCDesertClient::msgMoviePlay, 0, bad));
    }
    for (DWORD_PTR bad : foreign.unwritable()) {
        messages.push_back(send(FCDesertClient::msgFrameState, bad, bad));
        messages.push_back(send(FCDesertClient::msgActiveWindow, bad, 0));
    }
    for (DWORD_PTR bad : foreign.noText()) {
        messages.push_back(send(FCDesertClient::msgMoviePlay, bad, 0));
        messages.push_back(send(FCDesertClient::msgEditorRequest, FCDesertClient::editorSetFilePath, bad));
    }
    ASSERT_TRUE(testsupport::deliverFromAnotherProcess(messages));
    EXPECT_EQ(test.client().getMovieWindow(), nullptr);
    EXPECT_TRUE(foreign.readOnlyIntact());
}

// A lingering scenario waiting for input in a client of 200 x 150.
void prepareForMovies(ClientUnderTest& test)
{
    ASSERT_TRUE(test.created());
    FCOasys& host = *test.client().getHost();
    ASSERT_TRUE(HostWindows::pumpUntil([&host] { return shared::load(host.m_inputArmed) != 0; }));
    MoveWindow(test.client().getHandle(), 0, 0, 200, 150, FALSE);
}

void expectPlacedAt(const UxWmvWindow* movie, const FCRect& rect)
{
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->getChildRect() == rect);
    FCRect placed;
    movie->getWindowRect(&placed);
    POINT origin = {0, 0};
    ClientToScreen(GetParent(movie->getHandle()), &origin);
    EXPECT_EQ(placed.left() - origin.x, rect.left());
    EXPECT_EQ(placed.top() - origin.y, rect.top());
    EXPECT_EQ(placed.width(), rect.width());
    EXPECT_TRUE(IsWindowVisible(movie->getHandle()));
}

TEST(DesertClient, AMovieByNamePlaysOverTheClientAndItsEndIsTheScenariosClick)
{
    ClientUnderTest test("linger");
    prepareForMovies(test);
    const std::string file = movietest::saveMovie("ends.avi", movietest::pictureMovie(5, 10, 0x0000FF, true));
    EXPECT_EQ(test.send(FCDesertClient::msgMoviePlay, reinterpret_cast<WPARAM>(file.c_str()), 0), 0);
    expectPlacedAt(test.client().getMovieWindow(), FCRect(0, 0, 200, 150));
    EXPECT_EQ(test.client().getMovieWindow()->volume(), -2500);
    EXPECT_EQ(test.client().getMovieOwner(), nullptr);
    // The end stops the movie and clicks the main window, which ends the waiting scenario.
    EXPECT_TRUE(test.frameCloses());
    EXPECT_EQ(test.client().getMovieWindow(), nullptr);
}

TEST(DesertClient, AMovieRequestGivesPlaceVolumeAndSkipLockAndTheStopForgetsTheOwner)
{
    ClientUnderTest test("linger");
    prepareForMovies(test);
    const std::string file = movietest::saveMovie("long.avi", movietest::pictureMovie(20, 1, 0xFF0000, true));
    // The game's view is hidden while a movie with an owner plays.
    auto view = std::make_unique<FCLayerViewport>(test.client().getHandle(), "main view", 0, 0, 20, 20);
    view->create(SW_SHOWNOACTIVATE);
    test.client().getHost()->getLaunchInfo()->m_mainLayerViewport = view.get();
    int owner = 0;
    FCMovieRequest request = {&owner, FCString(file.c_str()), 256, 3600000, FCRect(10, 20, 110, 95)};
    EXPECT_EQ(test.send(FCDesertClient::msgMoviePlay, 0, reinterpret_cast<LPARAM>(&request)), 0);
    EXPECT_FALSE(IsWindowVisible(view->getHandle()));
    UxWmvWindow* movie = test.client().getMovieWindow();
    expectPlacedAt(movie, FCRect(10, 20, 110, 95));
    EXPECT_EQ(movie->volume(), 0);
    EXPECT_EQ(test.client().getMovieOwner(), &owner);

    // The skip lock holds the click back; a notice other than the end's or the skip's is no
    // stop, and neither is another program's end or skip, which only the movie window gives.
    SendMessageA(movie->getHandle(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(test.send(UxWmvWindow::msgGraphNotify, 3, 0), 0);
    using testsupport::ForeignMessage;
    const auto client = reinterpret_cast<DWORD_PTR>(test.client().getHandle());
    ASSERT_TRUE(testsupport::deliverFromAnotherProcess({{ForeignMessage::post, client, UxWmvWindow::msgGraphNotify,
                                                            UxWmvWindow::noticeEnded, 0},
        {ForeignMessage::post, client, UxWmvWindow::msgGraphNotify, UxWmvWindow::noticeSkipped, 0}}));
    HostWindows::pumpUntil([] { return false; }, 0);
    EXPECT_EQ(test.client().getMovieWindow(), movie);

    // The next request replaces the movie; an empty rectangle is the whole client window.
    request.m_rect = FCRect();
    EXPECT_EQ(test.send(FCDesertClient::msgMoviePlay, 0, reinterpret_cast<LPARAM>(&request)), 0);
    expectPlacedAt(test.client().getMovieWindow(), FCRect(0, 0, 200, 150));
    EXPECT_EQ(test.send(FCDesertClient::msgMovieStop, 0, 0), 0);
    EXPECT_EQ(test.client().getMovieWindow(), nullptr);
    EXPECT_EQ(test.client().getMovieOwner(), nullptr);
    EXPECT_TRUE(IsWindowVisible(view->getHandle()));
    test.client().getHost()->getLaunchInfo()->m_mainLayerViewport = nullptr;
}

TEST(DesertClient, AMovieRequestWithoutAUsableFileAnswersMinusOneOrThePlayersCode)
{
    ClientUnderTest test("linger");
    prepareForMovies(test);
    void* guarded = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    // A request record whose text lies in memory the client may not read.
    FCMovieRequest unreadable = {nullptr, FCString("x.avi"), 256, 0, FCRect()};
    FCStringRep* rep = const_cast<FCStringRep*>(unreadable.m_file.rep());
    char* text = rep->m_text;
    rep->m_text = static_cast<char*>(guarded);
    const std::pair<WPARAM, LPARAM> refused[] = {
        {0, 0},
        {reinterpret_cast<WPARAM>(guarded), 0},
        {0, reinterpret_cast<LPARAM>(guarded)},
        {0, reinterpret_cast<LPARAM>(&unreadable)},
    };
    for (const auto& arguments : refused) {
        EXPECT_EQ(test.send(FCDesertClient::msgMoviePlay, arguments.first, arguments.second), -1);
        EXPECT_EQ(test.client().getMovieWindow(), nullptr);
    }
    rep->m_text = text;

    // A file the player cannot render: its code, no movie window, the owner kept.
    const std::string notAMovie = testsupport::scratchDir() + "\\not-a-movie.avi";
    testsupport::writeFileBytes(notAMovie, "plain text\r\n");
    int owner = 0;
    EXPECT_EQ(test.send(FCDesertClient::msgMoviePlay, reinterpret_cast<WPARAM>(notAMovie.c_str()),
                  reinterpret_cast<LPARAM>(&owner)),
        UxWmvWindow::resultCannotRender);
    EXPECT_EQ(test.client().getMovieWindow(), nullptr);
    EXPECT_EQ(test.client().getMovieOwner(), &owner);
    EXPECT_EQ(FindWindowExA(test.client().getHandle(), nullptr, "UxWmvWindow", nullptr), nullptr);
    VirtualFree(guarded, 0, MEM_RELEASE);
}

// The threads and kernel handles of this process.
struct Running {
    unsigned threads;
    unsigned handles;
};

Running running()
{
    const soak::ProcessCounters counters = soak::readProcessCounters();
    return {counters.threads, counters.handles};
}

// Sends a request for the file, by name or by record in turn; the answer.
LRESULT requestMovie(ClientUnderTest& test, const std::string& file, int volume, bool byRecord)
{
    if (!byRecord)
        return test.send(FCDesertClient::msgMoviePlay, reinterpret_cast<WPARAM>(file.c_str()), 0);
    FCMovieRequest request = {nullptr, FCString(file.c_str()), volume, 0, FCRect()};
    return test.send(FCDesertClient::msgMoviePlay, 0, reinterpret_cast<LPARAM>(&request));
}

TEST(DesertClient, MovieRequestsThatCannotPlayLeaveNothingRunning)
{
    ClientUnderTest test("linger");
    prepareForMovies(test);
    const std::string folder = testsupport::scratchDir();
    const std::string locked = movietest::saveMovie("locked.avi", movietest::pictureMovie(5, 10, 0x00FF00, true));
    HANDLE lock = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    const std::string notAMovie = folder + "\\not-a-movie.avi";
    testsupport::writeFileBytes(notAMovie, "plain text\r\n");
    const std::string movie = movietest::saveMovie("loud.avi", movietest::pictureMovie(5, 10, 0x0000FF, true));
    struct Refused {
        const char* what;
        std::string file;
        int volume;
        LRESULT answer;
    };
    // Files the graph's reader cannot open, and names too long for the graph.
    const std::vector<Refused> unopened = {
        {"missing", folder + "\\missing.avi", 192, UxWmvWindow::resultOtherFailure},
        {"a folder", folder, 192, UxWmvWindow::resultOtherFailure},
        {"locked", locked, 192, UxWmvWindow::resultOtherFailure},
        {"too long", folder + "\\" + std::string(600, 'm') + ".avi", 192, UxWmvWindow::resultOtherFailure},
    };
    // Files that open and reach a graph, which cannot render them or play them that loud.
    const std::vector<Refused> unplayed = {
        {"not a movie", notAMovie, 192, UxWmvWindow::resultCannotRender},
        {"too loud", movie, 300, UxWmvWindow::resultOtherFailure},
    };
    // One of each first: what the system makes at its first use stays for the process.
    for (const auto* cases : {&unopened, &unplayed})
        for (const Refused& c : *cases)
            requestMovie(test, c.file, c.volume, true);

    const Running before = running();
    for (int round = 0; round < 25; ++round) {
        for (const Refused& c : unopened)
            EXPECT_EQ(requestMovie(test, c.file, c.volume, round % 2 == 0), c.answer) << c.what;
    }
    HostWindows::pumpUntil([] { return false; }, 300);
    const Running after = running();
    EXPECT_EQ(after.threads, before.threads) << "threads left by 100 requests";
    EXPECT_EQ(after.handles, before.handles) << "handles left by 100 requests";

    // A graph that was built is released whole. The system's DirectShow keeps registry keys
    // and an event of every graph a file was rendered into, so only its threads are counted.
    for (int round = 0; round < 10; ++round) {
        for (const Refused& c : unplayed)
            EXPECT_EQ(requestMovie(test, c.file, c.volume, true), c.answer) << c.what;
    }
    HostWindows::pumpUntil([] { return false; }, 300);
    EXPECT_EQ(running().threads, after.threads) << "threads left by 20 graphs";
    EXPECT_EQ(test.client().getMovieWindow(), nullptr);
    EXPECT_EQ(FindWindowExA(test.client().getHandle(), nullptr, "UxWmvWindow", nullptr), nullptr);
    CloseHandle(lock);
}

BOOL CALLBACK takeEdit(HWND window, LPARAM out)
{
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, "Edit") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(out) = window;
    return FALSE;
}

// The first edit control among the window's descendants, or null.
HWND findEdit(HWND root)
{
    HWND found = nullptr;
    EnumChildWindows(root, takeEdit, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string windowText(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Scripted steps on the edit control that the client's modal loop shows.
testsupport::ModalScript::Step onEdit(HWND client, std::function<void(HWND)> act)
{
    return [client, act] { act(findEdit(client)); };
}
testsupport::ModalScript::Step typeInto(HWND client, const char* text)
{
    return onEdit(client, [text](HWND edit) { SetWindowTextA(edit, text); });
}
testsupport::ModalScript::Step pressKey(HWND client, WPARAM key)
{
    return onEdit(client, [key](HWND edit) { PostMessageA(edit, WM_KEYDOWN, key, 1); });
}

// The current directory for a scope: the client finds the name-entry pictures in res\name.
class InGameFolder {
public:
    InGameFolder()
    {
        GetCurrentDirectoryA(MAX_PATH, m_previous);
        const std::string folder = testsupport::scratchDir() + "\\names";
        for (const char* sub : {"", "\\res", "\\res\\name"})
            CreateDirectoryA((folder + sub).c_str(), nullptr);
        for (int i = 0; i < 5; ++i) {
            const std::string file = "\\na00" + std::to_string(i) + ".mcg";
            CopyFileA(testsupport::fixturePath("pictures\\name" + file).c_str(), (folder + "\\res\\name" + file).c_str(), FALSE);
        }
        SetCurrentDirectoryA(folder.c_str());
    }
    ~InGameFolder() { SetCurrentDirectoryA(m_previous); }

private:
    char m_previous[MAX_PATH] = {};
};

TEST(DesertClient, TheNameEntryScreenShowsTheRequestsNamesAndWritesTheEditedOnesBack)
{
    ClientUnderTest test("linger");
    ASSERT_TRUE(test.created());
    InGameFolder folder;
    const HWND client = test.client().getHandle();
    FCNameEntryRequest request = {FCString("佐藤"), FCString("さとう"), FCString("花子"), FCString("はなこ")};
    std::string shown;
    testsupport::ModalScript script({
        onEdit(client, [&shown](HWND edit) { shown = windowText(edit); }),
        typeInto(client, "鈴木"), pressKey(client, VK_RETURN), pressKey(client, VK_RETURN),
        typeInto(client, "夏美"), pressKey(client, VK_RETURN), pressKey(client, VK_RETURN),
    });
    script.start();
    EXPECT_EQ(test.send(FCDesertClient::msgNameEntry, reinterpret_cast<WPARAM>(&request), 0), 0);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(shown, "佐藤");
    EXPECT_EQ(request.m_familyKanji, "鈴木");
    EXPECT_EQ(request.m_familyKana, "さとう");
    EXPECT_EQ(request.m_givenKanji, "夏美");
    EXPECT_EQ(request.m_givenKana, "はなこ");
    EXPECT_EQ(FindWindowExA(client, nullptr, "FCViewport", nullptr), nullptr);

    // Records outside the program's memory are never read, nor written.
    void* guarded = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    for (WPARAM pointer : {WPARAM(0), WPARAM(0x10), reinterpret_cast<WPARAM>(guarded)}) {
        EXPECT_EQ(test.send(FCDesertClient::msgNameEntry, pointer, 0), 0);
        EXPECT_EQ(test.send(FCDesertClient::msgTextInput, pointer, 0), 0);
    }
    VirtualFree(guarded, 0, MEM_RELEASE);
}

// Whether an exception waits for the main loop, which would end the game with it; it is
// forgotten here.
bool takePendingFault()
{
    if (!UxCallbackGuard::hasPending())
        return false;
    try {
        UxCallbackGuard::rethrowPending();
    } catch (...) {
    }
    return true;
}

TEST(DesertClient, ANameEntryPictureThatCannotBeLoadedIsReportedAndTheRequestEndsUnaccepted)
{
    ClientUnderTest test("linger");
    ASSERT_TRUE(test.created());
    const HWND client = test.client().getHandle();
    InGameFolder folder;
    DeleteFileA("res\\name\\na000.mcg");
    FCNameEntryRequest request = {FCString("佐藤"), FCString("さとう"), FCString("花子"), FCString("はなこ")};
    // The file layer's box asks; given up, it was the report.
    testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDCANCEL));
    EXPECT_EQ(test.send(FCDesertClient::msgNameEntry, reinterpret_cast<WPARAM>(&request), 0), 0);
    EXPECT_FALSE(takePendingFault());
    EXPECT_TRUE(driver.sawDialog());
    EXPECT_EQ(driver.title(), "FCFile - open");
    EXPECT_NE(driver.text().find("na000.mcgが\n見付かりません"), std::string::npos) << driver.text();
    EXPECT_EQ(request.m_familyKanji, "佐藤");
    EXPECT_EQ(request.m_givenKana, "はなこ");
    EXPECT_EQ(FindWindowExA(client, nullptr, "FCViewport", nullptr), nullptr);
}

// A damaged picture loads as the surface's placeholder, as every picture file does: the
// screen runs with it and the names come back.
TEST(DesertClient, ADamagedNameEntryPictureShowsAsItsPlaceholder)
{
    ClientUnderTest test("linger");
    ASSERT_TRUE(test.created());
    InGameFolder folder;
    testsupport::writeFileBytes("res\\name\\na003.mcg", "MCG damaged");
    const HWND client = test.client().getHandle();
    FCNameEntryRequest request = {FCString("佐藤"), FCString("さとう"), FCString("花子"), FCString("はなこ")};
    testsupport::ModalScript script({
        typeInto(client, "鈴木"), pressKey(client, VK_RETURN), pressKey(client, VK_RETURN),
        typeInto(client, "夏美"), pressKey(client, VK_RETURN), pressKey(client, VK_RETURN),
    });
    script.start();
    EXPECT_EQ(test.send(FCDesertClient::msgNameEntry, reinterpret_cast<WPARAM>(&request), 0), 0);
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(takePendingFault());
    EXPECT_EQ(request.m_familyKanji, "鈴木");
    EXPECT_EQ(request.m_givenKanji, "夏美");
}

// The window is one of the host's windows for the scope, however the test leaves it.
class HostWindowEntry {
public:
    HostWindowEntry(FCOasys& host, FCVWin* window) : m_host(host), m_window(window)
    {
        FCCriticalSectionLock lock(m_host.m_windowListLock);
        m_host.m_windows.add(m_window, FCOwnership::borrowed);
    }
    ~HostWindowEntry()
    {
        FCCriticalSectionLock lock(m_host.m_windowListLock);
        m_host.m_windows.remove(m_window, FCRemoval::destroyNode);
    }
    HostWindowEntry(const HostWindowEntry&) = delete;
    HostWindowEntry& operator=(const HostWindowEntry&) = delete;

private:
    FCOasys& m_host;
    FCVWin* m_window;
};

TEST(DesertClient, TheTextInputBoxHidesTheViewAndAnswersOneForAcceptedText)
{
    ClientUnderTest test("linger");
    ASSERT_TRUE(test.created());
    const HWND client = test.client().getHandle();
    FCOasys& host = *test.client().getHost();
    auto view = std::make_unique<FCLayerViewport>(client, "main view", 0, 0, 20, 20);
    view->create(SW_SHOWNOACTIVATE);
    const HostWindowEntry entry(host, view.get());
    const std::string sixty(60, 'x');
    struct Case {
        const char* what;
        int limit;
        const char* typed;
        testsupport::ModalScript::Step ending;
        LRESULT answer;
        std::string text;
    };
    const Case cases[] = {
        {"Enter, the limit 54 for none", 0, sixty.c_str(), pressKey(client, VK_RETURN), 1, std::string(54, 'x')},
        {"Escape", 10, "いいえ", pressKey(client, VK_ESCAPE), 0, "いいえ"},
        {"a left click outside", -3, "はい", [client] {
             PostMessageA(GetParent(findEdit(client)), WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1)); }, 1, "はい"},
        {"the close notice", 20, "閉じる", [client] { PostMessageA(client, FCOasys::msgCloseModalLoops, 0, 0); }, 0,
            "閉じる"},
    };
    for (const Case& c : cases) {
        FCTextInputRequest request = {view.get(), FCRect(40, 30, 200, 54), FCString("最初"), c.limit, 16, 0};
        bool hidden = false;
        std::string shown;
        testsupport::ModalScript script({
            onEdit(client, [&](HWND edit) {
                hidden = !IsWindowVisible(view->getHandle());
                shown = windowText(edit);
            }),
            typeInto(client, c.typed), c.ending,
        });
        script.start();
        EXPECT_EQ(test.send(FCDesertClient::msgTextInput, reinterpret_cast<WPARAM>(&request), 0), c.answer) << c.what;
        EXPECT_TRUE(script.finished()) << c.what;
        EXPECT_TRUE(hidden) << c.what;
        EXPECT_EQ(shown, "最初") << c.what;
        EXPECT_EQ(std::string(request.m_text.text()), c.text) << c.what;
        EXPECT_TRUE(IsWindowVisible(view->getHandle())) << c.what;
        EXPECT_EQ(findEdit(client), nullptr) << c.what;
    }

    // A layer viewport that is not one of the host's windows is left alone.
    FCLayerViewport stranger(client, "stranger", 0, 0, 10, 10);
    stranger.create(SW_SHOWNOACTIVATE);
    FCTextInputRequest request = {&stranger, FCRect(0, 0, 100, 20), FCString(""), 8, 16, 0};
    bool hidden = true;
    testsupport::ModalScript script({
        onEdit(client, [&](HWND) { hidden = !IsWindowVisible(stranger.getHandle()); }),
        typeInto(client, "名"), pressKey(client, VK_RETURN),
    });
    script.start();
    EXPECT_EQ(test.send(FCDesertClient::msgTextInput, reinterpret_cast<WPARAM>(&request), 0), 1);
    EXPECT_FALSE(hidden);
    EXPECT_EQ(request.m_text, "名");
}

TEST(DesertClient, TheTextInputBoxOfAScaledViewLiesOverItsOutputWindowWithTheRectangleMapped)
{
    ClientUnderTest test("linger");
    ASSERT_TRUE(test.created());
    const HWND client = test.client().getHandle();
    FCOasys& host = *test.client().getHost();
    auto view = std::make_unique<FCLayerViewport>(client, "main view", 0, 0, 40, 30);
    view->create(SW_SHOWNOACTIVATE);
    const HostWindowEntry entry(host, view.get());
    UxWindowConfig config;
    config.setMonitor(1);
    config.m_flags |= UxWindowConfig::flagScaleWindowed;
    config.setScaler(UxWindowConfig::scalerSpeed, 0);
    view->setMagnify(test.windows().main(), client, false, config, nullptr);
    view->resizeOutput(120, 90, true);   // three times the view
    const HWND output = view->outputHwnd();
    ASSERT_NE(output, nullptr);

    FCTextInputRequest request = {view.get(), FCRect(10, 10, 20, 15), FCString("拡大"), 8, 16, 0};
    RECT place = {};
    LONG style = 0;
    HWND boxParent = nullptr;
    testsupport::ModalScript script({
        onEdit(output, [&](HWND edit) {
            GetWindowRect(edit, &place);
            MapWindowPoints(nullptr, output, reinterpret_cast<POINT*>(&place), 2);
            style = GetWindowLongA(edit, GWL_STYLE);
            boxParent = GetParent(GetParent(edit));
        }),
        pressKey(output, VK_RETURN),
    });
    script.start();
    EXPECT_EQ(test.send(FCDesertClient::msgTextInput, reinterpret_cast<WPARAM>(&request), 0), 1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(boxParent, output);
    EXPECT_EQ(FCRect(place), FCRect(30, 30, 60, 45));
    EXPECT_EQ(request.m_rect, FCRect(30, 30, 60, 45));   // mapped in place
    EXPECT_NE(style & ES_AUTOHSCROLL, 0);
    EXPECT_EQ(request.m_text, "拡大");
}

} // namespace

TEST(DesertClient, AResizedClientStretchesTheMainViewsScaledOutputOverItself)
{
    ClientUnderTest test("linger");
    ASSERT_TRUE(test.created());
    auto view = std::make_unique<FCLayerViewport>(test.client().getHandle(), "main view", 0, 0, 40, 30);
    view->create(SW_SHOWNOACTIVATE);
    test.client().getHost()->getLaunchInfo()->m_mainLayerViewport = view.get();
    EXPECT_FALSE(test.client().hasProxyView());

    UxWindowConfig config;
    config.setMonitor(1);
    config.m_flags |= UxWindowConfig::flagScaleWindowed;
    config.setScaler(UxWindowConfig::scalerSpeed, 0);
    view->setMagnify(test.windows().main(), test.client().getHandle(), false, config, nullptr);
    ASSERT_TRUE(test.client().hasProxyView());
    test.client().move(FCRect(0, 0, 120, 90), TRUE, FALSE);
    RECT output = {};
    GetWindowRect(view->outputHwnd(), &output);
    EXPECT_EQ(120, output.right - output.left);
    EXPECT_EQ(90, output.bottom - output.top);

    // Scaling off: the client's size no longer reaches the view.
    config.m_flags &= ~UxWindowConfig::flagScaleWindowed;
    view->setMagnify(test.windows().main(), test.client().getHandle(), false, config, nullptr);
    EXPECT_FALSE(test.client().hasProxyView());
    test.client().move(FCRect(0, 0, 200, 150), TRUE, FALSE);
    test.client().getHost()->getLaunchInfo()->m_mainLayerViewport = nullptr;
}
