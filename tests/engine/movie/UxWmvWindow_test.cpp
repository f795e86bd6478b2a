// The DirectShow movie window with movies of our own: each kind of file plays to its end with
// one notice to the parent, clicks skip only after the skip-lock time, the graph's own user
// abort skips too, refused files answer their codes and leave nothing held, and the volume,
// clock, failure and trace rules in tables.

#include "engine/movie/UxWmvWindow.h"

#include "support/HostTestWindows.h"
#include "support/MovieTestFiles.h"

#include <gtest/gtest.h>

#include <mmsystem.h>
#include <dshow.h>

#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using hosttest::HostWindows;

std::vector<std::pair<WPARAM, LPARAM>>& notices()
{
    static std::vector<std::pair<WPARAM, LPARAM>> log;
    return log;
}

LRESULT CALLBACK parentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UxWmvWindow::msgGraphNotify)
        notices().emplace_back(wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

// Runs what is waiting in this thread's queue, posts included, and what that posts.
void drain()
{
    HostWindows::pumpUntil([] { return false; }, 0);
    HostWindows::pumpUntil([] { return false; }, 0);
}

// A parent that logs the notices it is posted, and a movie window of 160 x 120 at (10, 20).
class MovieWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        notices().clear();
        m_parent = CreateWindowExA(0, parentClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 160, nullptr, nullptr,
            GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_parent, nullptr);
        m_movie = new UxWmvWindow(m_parent, 10, 20, 160, 120);
        ASSERT_TRUE(m_movie->create());
    }
    void TearDown() override
    {
        delete m_movie;
        DestroyWindow(m_parent);
        drain();
    }

    static const char* parentClass()
    {
        static bool registered = false;
        if (!registered) {
            WNDCLASSA windowClass = {};
            windowClass.lpfnWndProc = parentProcedure;
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.lpszClassName = "MovieTestParent";
            RegisterClassA(&windowClass);
            registered = true;
        }
        return "MovieTestParent";
    }

    bool noticeArrives() { return HostWindows::pumpUntil([] { return !notices().empty(); }, 60000); }
    void click() { SendMessageA(m_movie->getHandle(), WM_LBUTTONDOWN, MK_LBUTTON, 0); }
    // An event raised in the running graph, as its filters raise them.
    void raise(long code)
    {
        IMediaEventSink* sink = nullptr;
        ASSERT_NE(m_movie->graph(), nullptr);
        ASSERT_TRUE(SUCCEEDED(m_movie->graph()->QueryInterface(IID_IMediaEventSink, reinterpret_cast<void**>(&sink))));
        sink->Notify(code, 0, 0);
        sink->Release();
        drain();
    }
    void expectClosed()
    {
        EXPECT_EQ(m_movie->state(), UxWmvWindow::stateClosed);
        EXPECT_EQ(m_movie->graph(), nullptr);
    }

    HWND m_parent = nullptr;
    UxWmvWindow* m_movie = nullptr;
};

const long userEvent = EC_USER + 1;

TEST_F(MovieWindowTest, EachKindOfFilePlaysToItsEndWithOneNotice)
{
    struct Case {
        const char* name;
        AviMovie movie;
        int volume;
        int hundredths;   // what the graph was given
        bool video;
    } cases[] = {
        {"picture-and-tone.avi", movietest::pictureMovie(8, 10, 0x0000FF, true), 256, 0, true},
        // No sound renderer: put_Volume answers E_NOTIMPL and the movie plays on.
        {"picture.avi", movietest::pictureMovie(8, 10, 0x00FF00, false), 192, -2500, true},
        {"tone.avi", movietest::toneMovie(800), 0, -10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notices().clear();
        ASSERT_EQ(m_movie->play(movietest::saveMovie(c.name, c.movie).c_str(), 1, c.volume), UxWmvWindow::resultPlaying);
        EXPECT_EQ(m_movie->state(), UxWmvWindow::stateRunning);
        EXPECT_EQ(m_movie->volume(), c.hundredths);
        EXPECT_EQ(m_movie->hasNoVideo(), !c.video);
        // The video is a child of the movie window and fills it; a sound-only file has none.
        HWND video = GetWindow(m_movie->getHandle(), GW_CHILD);
        ASSERT_EQ(video != nullptr, c.video);
        if (video != nullptr) {
            RECT placed = {};
            GetWindowRect(video, &placed);
            MapWindowPoints(nullptr, m_movie->getHandle(), reinterpret_cast<POINT*>(&placed), 2);
            EXPECT_EQ(placed.left, 0);
            EXPECT_EQ(placed.top, 0);
            EXPECT_EQ(placed.right, 160);
            EXPECT_EQ(placed.bottom, 120);
        }

        ASSERT_TRUE(noticeArrives());
        drain();
        EXPECT_EQ(notices(), (std::vector<std::pair<WPARAM, LPARAM>>{{UxWmvWindow::noticeEnded, 0}}));
        // Nothing after the end tells the parent again.
        click();
        raise(EC_USERABORT);
        EXPECT_EQ(notices().size(), 1u);
        EXPECT_EQ(m_movie->state(), UxWmvWindow::stateRunning);
    }
    m_movie->stop();
    expectClosed();
}

TEST_F(MovieWindowTest, ClicksSkipOnlyAfterTheSkipLockTimeAndTheGraphsAbortSkipsAtAnyTime)
{
    const std::string file = movietest::saveMovie("long.avi", movietest::pictureMovie(20, 1, 0xFF0000, true));

    m_movie->setSkipLockTime(3600000);
    ASSERT_EQ(m_movie->play(file.c_str(), 1, 256), UxWmvWindow::resultPlaying);
    click();
    raise(userEvent);   // other events are dropped
    drain();
    EXPECT_TRUE(notices().empty());
    raise(EC_USERABORT);
    EXPECT_EQ(notices(), (std::vector<std::pair<WPARAM, LPARAM>>{{UxWmvWindow::noticeSkipped, 0}}));

    // A second play closes the first graph; with no lock the first click skips, once.
    notices().clear();
    m_movie->setSkipLockTime(0);
    ASSERT_EQ(m_movie->play(file.c_str(), 1, 256), UxWmvWindow::resultPlaying);
    Sleep(5);   // past the start's millisecond
    click();
    click();
    drain();
    raise(EC_USERABORT);
    EXPECT_EQ(notices(), (std::vector<std::pair<WPARAM, LPARAM>>{{UxWmvWindow::noticeSkipped, 0}}));

    // Stopped, the window takes no click.
    notices().clear();
    m_movie->stop();
    expectClosed();
    click();
    drain();
    EXPECT_TRUE(notices().empty());
}

// A path of exactly units UTF-16 units, terminator included, that leads to a copy of the
// movie: ".\" steps after the scratch folder, and a name of the length that makes it even.
std::string pathOfUnits(const std::string& movie, size_t units)
{
    const std::string folder = testsupport::scratchDir() + "\\";
    const size_t characters = units - 1;
    std::string name = (characters - folder.size()) % 2 == 0 ? "mv.avi" : "m.avi";
    std::string steps;
    while (folder.size() + steps.size() + name.size() < characters)
        steps += ".\\";
    CopyFileA(movie.c_str(), (folder + name).c_str(), FALSE);
    return folder + steps + name;
}

TEST_F(MovieWindowTest, RefusedFilesAnswerTheirCodesAndTheWindowPlaysOnAfterwards)
{
    const std::string good = movietest::saveMovie("tone-short.avi", movietest::toneMovie(300));
    const std::string notAMovie = testsupport::scratchDir() + "\\not-a-movie.avi";
    testsupport::writeFileBytes(notAMovie, "this is text, not a movie\r\n");
    struct Case {
        std::string file;
        int volume;
        int result;
    } cases[] = {
        {notAMovie, 256, UxWmvWindow::resultCannotRender},
        {testsupport::scratchDir() + "\\missing.avi", 256, UxWmvWindow::resultOtherFailure},
        // Above full volume the sound renderer refuses the level.
        {good, 300, UxWmvWindow::resultOtherFailure},
        {good, INT_MAX, UxWmvWindow::resultOtherFailure},
        // The name must fit the graph's 520 units with its terminator, and does up to there.
        {pathOfUnits(good, UxWmvWindow::wideNameUnits + 1), 256, UxWmvWindow::resultOtherFailure},
        {pathOfUnits(good, UxWmvWindow::wideNameUnits), 256, UxWmvWindow::resultPlaying},
        {good, 256, UxWmvWindow::resultPlaying},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.substr(c.file.size() > 40 ? c.file.size() - 40 : 0) + " at " + std::to_string(c.volume));
        EXPECT_EQ(m_movie->play(c.file.c_str(), 1, c.volume), c.result);
        EXPECT_EQ(m_movie->resultCode(), c.result);
        if (c.result != UxWmvWindow::resultPlaying) {
            expectClosed();
        } else {
            EXPECT_EQ(m_movie->state(), UxWmvWindow::stateRunning);
            EXPECT_NE(m_movie->graph(), nullptr);
        }
    }
    EXPECT_TRUE(noticeArrives());
}

TEST(MovieWindow, WithoutComOnItsThreadItTriesNothing)
{
    std::thread other([] {
        // The thread's apartment is taken, so the window's CoInitialize fails.
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        {
            UxWmvWindow movie(nullptr, 0, 0, 10, 10);
            EXPECT_EQ(movie.play("anything.avi", 1, 256), UxWmvWindow::resultNoCom);
            EXPECT_EQ(movie.graph(), nullptr);
            EXPECT_EQ(movie.state(), UxWmvWindow::stateClosed);
        }
        CoUninitialize();
    });
    other.join();
}

TEST(MovieWindow, TheVolumeScaleGoesToHundredthsOfADecibelWithoutOverflow)
{
    const std::pair<int, int> cases[] = {
        {0, -10000}, {1, -9960}, {192, -2500}, {255, -39}, {256, 0}, {257, 39}, {300, 1718}, {-256, -20000},
        {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {215100, 8392343}, {-214900, -8404531},   // past int in 32 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(UxWmvWindow::volumeFromScale(c.first), c.second) << c.first;
}

TEST(MovieWindow, AClickSkipsOnlyOnceTheLockHasPassedOnAWrappingClock)
{
    struct Case {
        DWORD now, start, lock;
        bool skips;
    } cases[] = {
        {1000, 1000, 0, false},   // the start's own millisecond
        {1001, 1000, 0, true},
        {1500, 1000, 500, false},   // exactly at the lock
        {1501, 1000, 500, true},
        {0x100, 0xFFFFFF00, 0x1FF, true},   // the clock wrapped in between
        {0x100, 0xFFFFFF00, 0x200, false},
        {2000, 1000, 0xFFFFFFFE, false},   // a lock of nearly 50 days
    };
    for (const Case& c : cases)
        EXPECT_EQ(UxWmvWindow::clickSkips(c.now, c.start, c.lock), c.skips) << c.now << " " << c.start << " " << c.lock;
}

TEST(MovieWindow, RenderFileFailuresMapToTheirCodesAndTexts)
{
    struct Case {
        HRESULT result;
        int code;
        const char* text;
    } cases[] = {
        {E_ABORT, 5, "操作が中止された"},
        {E_POINTER, 5, "NULL ポインタ引数"},
        {VFW_E_NOT_FOUND, 3, "オブジェクトまたは名前が見つからなかった"},
        {VFW_E_CANNOT_CONNECT, 3, "接続を確立する中間フィルタの組み合わせが見つからなかった"},
        {VFW_E_CANNOT_RENDER, 3, "ストリームをレンダリングするフィルタの組み合わせが見つからなかった"},
        {VFW_E_INVALID_FILE_FORMAT, 3, "ファイル フォーマットが無効"},
        {VFW_E_UNKNOWN_FILE_TYPE, 3, "このファイルのメディアタイプが認識されない"},
        {VFW_E_CANNOT_LOAD_SOURCE_FILTER, 3, "このファイルのソースフィルタをロードできない"},
        {VFW_E_NOT_IN_GRAPH, 5, "フィルタグラフに存在しないオブジェクトに要求された関数を実行できない"},
        {VFW_E_UNSUPPORTED_STREAM, 3, "未対応のフォーマットのため再生できません"},
        {E_OUTOFMEMORY, 4, "メモリ不足"},
        {E_INVALIDARG, 5, "引数が無効"},
        {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), 5, "原因不明なエラーが発生しました。"},
        {E_FAIL, 5, "原因不明なエラーが発生しました。"},
    };
    for (const Case& c : cases) {
        const char* text = nullptr;
        EXPECT_EQ(UxWmvWindow::renderFailure(c.result, &text), c.code) << std::hex << c.result;
        EXPECT_STREQ(text, c.text) << std::hex << c.result;
    }
}

int formatInto(char* buffer, size_t bytes, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int length = UxWmvWindow::formatTrace(buffer, bytes, format, arguments);
    va_end(arguments);
    return length;
}

TEST(MovieWindow, ATraceLongerThanItsBufferIsCutAndTerminatedInside)
{
    const std::string name(3000, 'n');
    char buffer[UxWmvWindow::traceBytes + 16];
    std::memset(buffer, '#', sizeof buffer);
    int length = formatInto(buffer, UxWmvWindow::traceBytes, "RenderFile():%s\r\n", name.c_str());
    EXPECT_EQ(length, 3015);
    EXPECT_EQ(std::strlen(buffer), UxWmvWindow::traceBytes - 1);
    EXPECT_EQ(std::string(buffer + UxWmvWindow::traceBytes, 16), std::string(16, '#'));
    UxWmvWindow::trace("RenderFile():%s\r\n", name.c_str());   // reaches the debugger output cut
}

} // namespace
