// The client window with a real scenario host and the frame's fixture scenario DLL: the end
// of the scenario closes the frame, the close query's answers, editor mode's empty close
// text, the window-state requests, the layout tool's requests with foreign pointers, and
// the movie requests with movies of our own.

#include "support/HostTestWindows.h"

#include "shell/frame/FCDesert.h"
#include "shell/client/FCDesertClient.h"
#include "shell/client/FCMovieRequest.h"
#include "shell/entry/RunModeFlags.h"

#include "engine/host/FCOasys.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/movie/UxWmvWindow.h"
#include "engine/viewport/UxWindowConfig.h"

#include "support/MovieTestFiles.h"

#include "support/DialogDriver.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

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

TEST(DesertClient, TheCloseQueryAsksWithTheExitConfirmationUnlessTheFrameIsMinimised)
{
    ClientUnderTest test("linger");
    ASSERT_TRUE(test.created());
    EXPECT_EQ(test.send(FCOasys::msgCloseQuery, FCOasys::closeQueryGuard + 1, 0), 0);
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
        EXPECT_EQ(test.send(FCOasys::msgCloseQuery, FCOasys::closeQueryGuard, 0), c.answer) << c.what;
        runModeFlags = saved;
        EXPECT_EQ(driver.title(), "終了の確認") << c.what;
        EXPECT_EQ(driver.text(), c.question) << c.what;
    }
    test.frame().setStateMinimized();
    EXPECT_EQ(test.send(FCOasys::msgCloseQuery, FCOasys::closeQueryGuard, 0), IDYES);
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

    // The skip lock holds the click back; a notice other than the end's or the skip's is no stop.
    SendMessageA(movie->getHandle(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(test.send(UxWmvWindow::msgGraphNotify, 3, 0), 0);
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
