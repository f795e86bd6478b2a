// The link to the layout editors: their windows found by class and by the scenario path as
// title, as the /P value chooses.

#include "shell/frame/FCDesert.h"

#include "shell/entry/RunModeFlags.h"

#include <gtest/gtest.h>

namespace {

HWND makeWindow(const char* className, const char* title)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, className, title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
        nullptr);
}

TEST(FCDesertDeveloper, TheEditorWindowIsFoundByClassAndTitle)
{
    HWND named = makeWindow("telvaneEditor", "C:\\game\\scene");
    HWND untitled = makeWindow("telvaneEditor", "");
    HWND other = makeWindow("moskettEd", "C:\\game\\scene");
    ASSERT_TRUE(named != nullptr && untitled != nullptr && other != nullptr);
    struct Case {
        int link;
        const char* commandLine;
        HWND found;
    };
    const Case cases[] = {
        {0, "", nullptr},   // no scenario path: no search, though an untitled editor runs
        {0, "/C C:\\game\\scene", named},
        {3, "C:\\game\\scene", named},
        {1, "", untitled},   // the empty path is the title searched for
        {1, "/C C:\\game\\scene", named},
        {2, "/C C:\\game\\scene", other},
        {2, "/C C:\\game\\other", nullptr},
    };
    for (const Case& c : cases) {
        setEditorLink(c.link);
        const FCDesert frame(GetModuleHandleA(nullptr), c.commandLine, SW_HIDE);
        EXPECT_EQ(c.found, frame.findEditorWindow()) << c.link << " " << c.commandLine;
    }
    setEditorLink(0);
    DestroyWindow(named);
    DestroyWindow(untitled);
    DestroyWindow(other);
}

}   // namespace
