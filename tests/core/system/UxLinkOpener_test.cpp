// Which links open, and as what: web and mail addresses, the local documents beside the
// program, and everything refused, from program files (judged on the path alone) to other
// schemes, ".." and characters that could take a command apart.

#include "core/system/UxLinkOpener.h"

#include "core/files/FCPathName.h"

#include "support/LinkRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LinkCase {
    const char* link;
    UxLinkOpener::Kind kind;
    const char* target;   // null: the link itself
};

TEST(UxLinkOpener, ResolveTable)
{
    using K = UxLinkOpener::Kind;
    const LinkCase cases[] = {
        {"http://www.example.com/", K::webAddress, nullptr},
        {"http://example.com", K::webAddress, nullptr},
        {"https://example.com/manual.html?x=1#top", K::webAddress, nullptr},
        {"http://example.com/a.html?file=setup.exe", K::webAddress, nullptr},
        {"http://example.com/.com/", K::webAddress, nullptr},
        {"http://example.com/%22quoted%22", K::webAddress, nullptr},
        {"mailto:someone@example.com", K::mailAddress, nullptr},
        {"http://gamedoc/a/b.html", K::localDocument, "C:\\game\\gamedoc\\a\\b.html"},
        {"HTTP://GameDoc/manual.htm", K::localDocument, "C:\\game\\GameDoc\\manual.htm"},
        // Program files, judged on the path's last name.
        {"http://example.com/setup.EXE", K::refused, nullptr},
        {"http://example.com/setup.exe?x=1", K::refused, nullptr},
        {"https://example.com/tool.scr.", K::refused, nullptr},
        {"http://example.com/run.ps1", K::refused, nullptr},
        {"http://example.com/page.hta#x", K::refused, nullptr},
        {"http://example.com/a.vbs", K::refused, nullptr},
        {"http://example.com/shortcut.lnk", K::refused, nullptr},
        {"http://gamedoc/tools/run.bat", K::refused, nullptr},
        {"http://gamedoc/setup.msi", K::refused, nullptr},
        // Leaving the folder, or naming a drive or stream in it.
        {"http://gamedoc/../game.exe", K::refused, nullptr},
        {"http://gamedoc/a/../../notes.txt", K::refused, nullptr},
        {"http://example.com/a/../b.html", K::refused, nullptr},
        {"http://gamedoc/c:/notes.txt", K::refused, nullptr},
        {"http://gamedoc/a//b.html", K::refused, nullptr},
        {"http://gamedoc/", K::refused, nullptr},
        // Other schemes and bare paths.
        {"file:///C:/Windows/notepad.exe", K::refused, nullptr},
        {"file://server/share/page.html", K::refused, nullptr},
        {"\\\\server\\share\\page.html", K::refused, nullptr},
        {"C:\\page.html", K::refused, nullptr},
        {"ftp://example.com/", K::refused, nullptr},
        {"javascript:alert(1)", K::refused, nullptr},
        {"http:///nohost", K::refused, nullptr},
        {"mailto:", K::refused, nullptr},
        {"", K::refused, nullptr},
        // What quoting or the shell could take apart.
        {"http://example.com/a b", K::refused, nullptr},
        {"http://example.com/\" --flag", K::refused, nullptr},
        {"http://example.com/a|b", K::refused, nullptr},
        {"http://example.com/\xE3\x81\x82", K::refused, nullptr},
    };
    for (const LinkCase& c : cases) {
        FCString target("untouched");
        EXPECT_EQ(UxLinkOpener::resolve(c.link, "C:\\game\\", target), c.kind) << c.link;
        const char* expected = c.kind == K::refused ? "untouched" : (c.target != nullptr ? c.target : c.link);
        EXPECT_STREQ(target.text(), expected) << c.link;
    }
    FCString target;
    EXPECT_EQ(UxLinkOpener::resolve(nullptr, "C:\\game\\", target), K::refused);
}

TEST(UxLinkOpener, OpensWhatPassesThroughTheSink)
{
    testsupport::LinkRecorder recorder;
    EXPECT_TRUE(UxLinkOpener::open(nullptr, "https://example.com/"));
    EXPECT_FALSE(UxLinkOpener::open(nullptr, "https://example.com/setup.exe"));
    EXPECT_TRUE(UxLinkOpener::open(nullptr, "http://gamedoc/index.html"));
    ASSERT_EQ(recorder.opened().size(), 2u);
    EXPECT_EQ(recorder.opened()[0], "https://example.com/");
    // The documents' folder lies beside the program.
    FCPathName folder(FCPathName::programFolder);
    EXPECT_EQ(recorder.opened()[1], std::string(folder.text()) + "gamedoc\\index.html");
}

} // namespace
