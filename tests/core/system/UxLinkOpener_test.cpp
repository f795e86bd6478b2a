// Which links open, and as what: any web and mail address (percent-encoded where it carries
// non-ASCII text or characters that could take a command apart), the local documents
// beside the program, and what is refused: web addresses of program files however their
// path is written, documents that would start a program or leave their folder, and other
// schemes.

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
        {"http://www.example.com/", K::webAddress, nullptr},
        {"http://example.com/download/", K::webAddress, nullptr},
        {"http://example.com/setup.exe%3F.html", K::webAddress, nullptr},   // "?" in the name, no query
        {"http://example.com/setup.exe%", K::webAddress, nullptr},
        {"http://example.com/%22quoted%22", K::webAddress, nullptr},
        {"http://example.com/a/../b.html", K::webAddress, nullptr},
        {"http://example.com/run.ps1", K::webAddress, nullptr},
        {"http://example.com/page.hta#x", K::webAddress, nullptr},
        {"mailto:someone@example.com", K::mailAddress, nullptr},
        {"mailto:", K::mailAddress, nullptr},
        // Non-ASCII text as UTF-8, and what quoting could take apart, percent-encoded.
        {"https://例え.jp/ページ?q=あ", K::webAddress,
            "https://%E4%BE%8B%E3%81%88.jp/%E3%83%9A%E3%83%BC%E3%82%B8?q=%E3%81%82"},
        {"http://example.com/a b", K::webAddress, "http://example.com/a%20b"},
        {"http://example.com/\" --flag", K::webAddress, "http://example.com/%22%20--flag"},
        {"http://example.com/a|b<c>^`{}\\", K::webAddress, "http://example.com/a%7Cb%3Cc%3E%5E%60%7B%7D%5C"},
        {"mailto:someone@example.com?subject=表 題", K::mailAddress,
            "mailto:someone@example.com?subject=%E8%A1%A8%20%E9%A1%8C"},
        {"http://gamedoc/a/b.html", K::localDocument, "C:\\game\\gamedoc\\a\\b.html"},
        {"HTTP://GameDoc/manual.htm", K::localDocument, "C:\\game\\GameDoc\\manual.htm"},
        // The second byte of 表 in Shift-JIS is the backslash's.
        {"http://gamedoc/説明/表 1.html", K::localDocument, "C:\\game\\gamedoc\\説明\\表 1.html"},
        // Web addresses of programs, judged on the path's last name.
        {"http://example.com/setup.EXE", K::refused, nullptr},
        {"http://example.com/setup.exe?x=1", K::refused, nullptr},
        {"https://example.com/tool.scr.", K::refused, nullptr},
        {"http://example.com/a/run.bat#x", K::refused, nullptr},
        // ... as the server reads the path: decoded, and without what the name would lose.
        {"http://example.com/setup.ex%65", K::refused, nullptr},
        {"http://example.com/setup%2EEXE", K::refused, nullptr},
        {"http://example.com/setup.exe%20", K::refused, nullptr},
        {"http://example.com/setup.exe%2e%20", K::refused, nullptr},
        {"http://example.com/setup.exe%00", K::refused, nullptr},
        {"http://example.com/a%G1.exe", K::refused, nullptr},
        // A name loses its trailing slashes as a server reads it, so a site's name in a path
        // (as an archive gives it) is judged as a name of the com kind.
        {"http://example.com/setup.exe/", K::refused, nullptr},
        {"http://example.com/setup.exe//?x=1", K::refused, nullptr},
        {"http://example.com/setup.exe%2F", K::refused, nullptr},
        {"http://example.com/setup.exe%5C", K::refused, nullptr},
        {"https://example.com/tool.scr/.#top", K::refused, nullptr},
        {"http://example.com/.com/", K::refused, nullptr},
        {"https://web.archive.org/web/2005/http://www.example.com/", K::refused, nullptr},
        {"http://example.com/%G1%0", K::webAddress, nullptr},
        // Documents that would start a program, leave the folder, or name a drive or stream.
        {"http://gamedoc/tools/run.bat", K::refused, nullptr},
        {"http://gamedoc/run.bat. ", K::refused, nullptr},
        {"http://gamedoc/run.bat/", K::refused, nullptr},
        {"http://gamedoc/setup.msi", K::refused, nullptr},
        {"http://gamedoc/a.vbs", K::refused, nullptr},
        {"http://gamedoc/shortcut.lnk", K::refused, nullptr},
        {"http://gamedoc/../game.exe", K::refused, nullptr},
        {"http://gamedoc/a/../../notes.txt", K::refused, nullptr},
        {"http://gamedoc/a\\..\\..\\notes.txt", K::refused, nullptr},
        {"http://gamedoc/c:/notes.txt", K::refused, nullptr},
        {"http://gamedoc/a//b.html", K::refused, nullptr},
        {"http://gamedoc/a|b.html", K::refused, nullptr},
        {"http://gamedoc/", K::refused, nullptr},
        // Other schemes, bare paths, and text that is not of the code page.
        {"file:///C:/Windows/notepad.exe", K::refused, nullptr},
        {"file://server/share/page.html", K::refused, nullptr},
        {"\\\\server\\share\\page.html", K::refused, nullptr},
        {"C:\\page.html", K::refused, nullptr},
        {"ftp://example.com/", K::refused, nullptr},
        {"javascript:alert(1)", K::refused, nullptr},
        {"http:///nohost", K::refused, nullptr},
        {"http://", K::refused, nullptr},
        {"", K::refused, nullptr},
        {"http://example.com/\x82", K::refused, nullptr},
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
