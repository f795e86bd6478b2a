// Animation areas: where a sprite's frame is drawn and cut, the background put back under
// it, and the thread that ticks the sprites and tells the end of an area that ends by
// itself, once, and never the end of one that is stopped.

#include "engine/anim/FCAnimationArea.h"
#include "engine/anim/FCAnimationFrameSet.h"
#include "engine/anim/FCAnimationScript.h"
#include "engine/viewport/FCClickMap.h"
#include "engine/viewport/FCViewport.h"

#include "graphics/surface/FCVSurface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// A picture whose pixel (x, y) is (x + 7 y) mod 256, so that a pixel tells where it came from.
FCVSurface numbered(int width, int height)
{
    FCVSurface picture(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *picture.pixelAddress(x, y) = static_cast<BYTE>(x + 7 * y);
    return picture;
}

// One sprite of one frame set over an area of an 8-bit surface with no window.
struct Stage {
    Stage(const char* script, int stopAtEnd, const FCRect& rect)
        : target(64, 64, 200), script(script, stopAtEnd), sprite(&frames, &this->script, 0, 0),
          area(nullptr, &target, rect)
    {
        area.m_sprites.addTail(&sprite, FCOwnership::borrowed);
    }
    FCVSurface target;
    FCAnimationFrameSet frames;
    FCAnimationScript script;
    FCAnimationContainer sprite;
    FCAnimationArea area;
};

TEST(AnimationArea, AFrameLargerThanTheAreaShowsThePartInsideItFromWhereItWasCut)
{
    Stage stage("a(-5,-3)", 1, FCRect(10, 10, 30, 30));
    stage.frames.setFrame(0, numbered(40, 40), -2);
    FCRect dirty;
    EXPECT_EQ(stage.area.update(dirty, 0), 1);
    EXPECT_EQ(dirty, FCRect(10, 10, 30, 30));
    // The frame stands at (5, 7): cut by 5 columns and 3 rows.
    EXPECT_EQ(stage.target.getPixel(10, 10), static_cast<BYTE>(5 + 7 * 3));
    EXPECT_EQ(stage.target.getPixel(29, 29), static_cast<BYTE>(24 + 7 * 22));
    EXPECT_EQ(stage.target.getPixel(30, 30), 200);
    EXPECT_EQ(stage.target.getPixel(9, 15), 200);

    // The script has ended: the next step answers the end.
    dirty = FCRect();
    EXPECT_EQ(stage.area.update(dirty, 0), 0);
}

TEST(AnimationArea, TheBackgroundGoesBackUnderAMovingSpriteAndFrameNumbersWithoutPicturesDrawNothing)
{
    Stage stage("a(0,0)a(8,0)b(16,0).", 0, FCRect(0, 0, 32, 8));
    stage.frames.setFrame(0, FCVSurface(4, 4, 1), -2);
    stage.area.backup();
    FCRect dirty;
    stage.area.update(dirty, 0);
    EXPECT_EQ(stage.target.getPixel(0, 0), 1);
    stage.area.update(dirty, 0);
    EXPECT_EQ(stage.target.getPixel(0, 0), 200);   // put back
    EXPECT_EQ(stage.target.getPixel(8, 0), 1);
    dirty = FCRect();
    stage.area.update(dirty, 0);                    // frame 1 has no picture
    EXPECT_EQ(stage.target.getPixel(8, 0), 200);
    EXPECT_EQ(stage.target.getPixel(16, 0), 200);
    EXPECT_EQ(dirty, FCRect(0, 0, 32, 8));          // the restored background
    EXPECT_GE(stage.frames.m_frames.count(), 2);    // looked up, the vector grew to hold it

    // "." with the background left alone draws nothing; redrawOnly draws frame 0 where the
    // last frame stood.
    dirty = FCRect();
    stage.area.update(dirty, 0);
    EXPECT_TRUE(dirty.isEmpty());
    stage.area.update(dirty, 1);
    EXPECT_EQ(stage.target.getPixel(16, 0), 1);
}

// A parent window and an 8-bit viewport on a thread of their own, as the host's window
// thread keeps them; the parent counts the space keys it is posted.
class WindowThread {
public:
    WindowThread()
    {
        m_thread = std::thread([this] { serve(); });
        while (m_viewport.load() == nullptr)
            Sleep(1);
    }
    ~WindowThread()
    {
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }
    FCViewport& viewport() { return *m_viewport.load(); }
    // The space keys handled so far, once every message posted before this call is handled.
    int spaceKeys()
    {
        const int marker = ++m_markersPosted;
        PostMessageA(m_parent, WM_APP, marker, 0);
        while (m_markersHandled.load() < marker)
            Sleep(1);
        return m_spaceKeys.load();
    }

private:
    static LRESULT CALLBACK parentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<WindowThread*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self != nullptr && message == WM_KEYDOWN && wParam == VK_SPACE)
            ++self->m_spaceKeys;
        if (self != nullptr && message == WM_APP)
            self->m_markersHandled = static_cast<int>(wParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }

    void serve()
    {
        m_threadId = GetCurrentThreadId();
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = parentProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "AnimationAreaParent";
        RegisterClassA(&windowClass);
        m_parent = CreateWindowExA(WS_EX_NOACTIVATE, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 80, 60, nullptr,
            nullptr, windowClass.hInstance, nullptr);
        SetWindowLongPtrA(m_parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ShowWindow(m_parent, SW_SHOWNOACTIVATE);
        std::unique_ptr<FCViewport> viewport(new FCViewport(m_parent, 0, 0, 64, 48));
        viewport->create(SW_SHOWNOACTIVATE);
        m_viewport = viewport.get();
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0)
            DispatchMessageA(&message);
        viewport.reset();
        DestroyWindow(m_parent);
    }

    std::thread m_thread;
    DWORD m_threadId = 0;
    HWND m_parent = nullptr;
    std::atomic<FCViewport*> m_viewport{nullptr};
    std::atomic<int> m_spaceKeys{0};
    std::atomic<int> m_markersHandled{0};
    int m_markersPosted = 0;
};

bool waitUntilEnded(const FCAnimationArea& area)
{
    for (int i = 0; i < 5000 && area.isRunning(); ++i)
        Sleep(1);
    return !area.isRunning();
}

TEST(AnimationArea, AnAreaThatEndsByItselfTellsItsWindowOnceAndAStoppedOneTellsNoOne)
{
    WindowThread windows;
    FCViewport& view = windows.viewport();
    FCAnimationFrameSet frames;
    frames.setFrame(0, FCVSurface(4, 4, 1), -2);

    FCAnimationScript ending("aaa", 1);
    FCAnimationContainer sprite(&frames, &ending, 0, 0);
    FCAnimationArea area(&view, &view.m_surface, FCRect(0, 0, 32, 32));
    area.m_notifyAtEnd = 1;
    area.m_sprites.addTail(&sprite, FCOwnership::borrowed);
    area.start(1, nullptr, nullptr);
    ASSERT_TRUE(waitUntilEnded(area));
    EXPECT_EQ(windows.spaceKeys(), 1);
    EXPECT_EQ(view.m_surface.getPixel(0, 0), 1);   // drawn into the viewport's surface

    FCAnimationScript endless("0[a]", 0);
    sprite.m_script = &endless;
    area.start(1, nullptr, nullptr);
    EXPECT_TRUE(area.isRunning());
    area.stop(0);
    EXPECT_FALSE(area.isRunning());
    EXPECT_EQ(windows.spaceKeys(), 1);

    // Started again, an area whose script has no frame still stops.
    FCAnimationScript empty("", 0);
    sprite.m_script = &empty;
    area.start(0, nullptr, nullptr);
    area.stop(1);
    EXPECT_FALSE(area.isRunning());
    EXPECT_EQ(windows.spaceKeys(), 1);
}

TEST(AnimationArea, AWaitingClickMapIsGivenTheNotifyValueInsteadOfTheKey)
{
    WindowThread windows;
    FCViewport& view = windows.viewport();
    FCAnimationFrameSet frames;
    frames.setFrame(0, FCVSurface(2, 2, 5), -2);
    FCAnimationScript script("a.a", 1);
    FCAnimationContainer sprite(&frames, &script, 3, 3);
    FCAnimationArea area(&view, &view.m_surface, FCRect(0, 0, 16, 16));
    FCClickMap map;
    area.m_notifyAtEnd = 1;
    area.m_notifyValue = 77;
    area.m_notifyMap = &map;
    area.m_sprites.addTail(&sprite, FCOwnership::borrowed);
    area.start(0, nullptr, nullptr);
    ASSERT_EQ(map.m_resultEvent.wait(5000), WAIT_OBJECT_0);
    ASSERT_TRUE(waitUntilEnded(area));
    ASSERT_EQ(map.m_results.count(), 1);
    EXPECT_EQ(map.m_results.head()->m_value, 77);
    EXPECT_EQ(windows.spaceKeys(), 0);
}

TEST(AnimationArea, FrameSetsChangedUnderTheEndLockWhileTheAreaRunsAreDrawnAndStopStillEnds)
{
    // The parent draws its own sprite at (0, 0) and its child's at (8, 8); scenario code
    // swaps in new frame sets of a new colour under each area's end lock, freeing the old.
    Stage stage("0[a]", 0, FCRect(0, 0, 16, 16));
    FCAnimationScript childScript("0[a]", 0);
    FCAnimationContainer childSprite(nullptr, &childScript, 8, 8);
    FCAnimationArea child(nullptr, &stage.target, FCRect(0, 0, 16, 16));
    child.m_sprites.addTail(&childSprite, FCOwnership::borrowed);
    stage.area.m_children.addTail(&child, FCOwnership::borrowed);
    std::unique_ptr<FCAnimationFrameSet> parentFrames, childFrames;
    auto swapIn = [](FCAnimationArea& area, FCAnimationContainer& sprite, std::unique_ptr<FCAnimationFrameSet>& held,
                      int colour) {
        std::unique_ptr<FCAnimationFrameSet> made(new FCAnimationFrameSet);
        made->setFrame(0, FCVSurface(4, 4, colour), -2);
        FCCriticalSectionLock lock(area.m_endLock);
        sprite.m_frames = made.get();
        held = std::move(made);   // the old set is freed while the thread cannot draw from it
    };
    stage.area.start(0, nullptr, nullptr);
    ASSERT_TRUE(stage.area.isRunning());
    int colour = 1;
    for (; colour < 120; ++colour) {
        swapIn(stage.area, stage.sprite, parentFrames, colour);
        swapIn(child, childSprite, childFrames, colour + 100);
        if (colour % 10 == 0)
            Sleep(1);
    }
    --colour;
    for (int i = 0; i < 500 && (stage.target.getPixel(0, 0) != BYTE(colour) ||
                                   stage.target.getPixel(8, 8) != BYTE(colour + 100)); ++i)
        Sleep(2);
    stage.area.stop(0);
    EXPECT_FALSE(stage.area.isRunning());
    EXPECT_EQ(stage.target.getPixel(0, 0), BYTE(colour));
    EXPECT_EQ(stage.target.getPixel(8, 8), BYTE(colour + 100));
    stage.area.m_children.removeAll();
}

// Scenario code that holds an end lock across a stop, taken while the area runs or before
// it starts, of the area or of its child: the stop ends the thread, and tells no one.
TEST(AnimationArea, AStopEndsTheThreadWhileTheStopperHoldsAnEndLock)
{
    const struct {
        const char* what;
        bool childs;
        bool beforeStart;
    } cases[] = {
        {"the area's, taken while it runs", false, false},
        {"the area's, taken before it starts", false, true},
        {"the child's, taken while it runs", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage("0[a]", 0, FCRect(0, 0, 16, 16));
        stage.frames.setFrame(0, FCVSurface(4, 4, 1), -2);
        FCAnimationScript childScript("0[a]", 0);
        FCAnimationContainer childSprite(&stage.frames, &childScript, 8, 8);
        FCAnimationArea child(nullptr, &stage.target, FCRect(0, 0, 16, 16));
        child.m_sprites.addTail(&childSprite, FCOwnership::borrowed);
        stage.area.m_children.addTail(&child, FCOwnership::borrowed);
        FCClickMap map;
        stage.area.m_notifyAtEnd = 1;
        stage.area.m_notifyMap = &map;
        FCCriticalSection& held = c.childs ? child.m_endLock : stage.area.m_endLock;
        {
            std::unique_ptr<FCCriticalSectionLock> lock;
            if (c.beforeStart)
                lock.reset(new FCCriticalSectionLock(held));
            stage.area.start(0, nullptr, nullptr);
            ASSERT_TRUE(stage.area.isRunning());
            if (!c.beforeStart) {
                for (int i = 0; i < 5000 && stage.target.getPixel(8, 8) != 1; ++i)
                    Sleep(1);
                lock.reset(new FCCriticalSectionLock(held));
            }
            stage.area.stop(0);
            EXPECT_FALSE(stage.area.isRunning());
        }
        EXPECT_EQ(map.m_results.count(), 0);
        stage.area.m_children.removeAll();
    }
}

TEST(AnimationArea, StartNeedsATargetAndASprite)
{
    FCVSurface target(8, 8, 0);
    FCAnimationArea bare(nullptr, &target, FCRect(0, 0, 8, 8));
    bare.start(1, nullptr, nullptr);
    EXPECT_FALSE(bare.isRunning());
    EXPECT_EQ(bare.m_backup, nullptr);
    FCAnimationScript script("a", 0);
    FCAnimationContainer sprite(nullptr, &script, 0, 0);
    FCAnimationArea noTarget(nullptr, nullptr, FCRect(0, 0, 8, 8));
    noTarget.m_sprites.addTail(&sprite, FCOwnership::borrowed);
    noTarget.start(1, nullptr, nullptr);
    EXPECT_FALSE(noTarget.isRunning());
    FCRect dirty;
    EXPECT_EQ(noTarget.tick(), 0);
}

} // namespace
