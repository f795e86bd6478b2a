/*
 * Exercises the loading and saving of frame settings against small files that each test writes
 * into its own folder. A Frame owns the values and hands out pointers to them through fields();
 * loading writes through those pointers, saving reads through them. With a user folder the values
 * live in config.zdk there, otherwise in the [system] section of ZEKO.ini. The global runModeFlags
 * is shared by the tests and the code: it selects the file name and carries the maximise bits, so
 * it has to be set before the call that depends on it.
 */
#include "shell/frame/DesertSettings.h"

#include "shell/settings/FCProfile.h"
#include "shell/entry/RunModeFlags.h"
#include "support/SettingsTestFiles.h"
#include "shell/settings/UxTelvaneIni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// No frame exists at this address. The tests only compare it with m_owner, to see that the owner
// given in the fields reaches the configurations, so it must not be dereferenced.
FCDesert* const someFrame = reinterpret_cast<FCDesert*>(0x5678);

// The members of the main frame that the settings fill, as the frame initialises them.
struct Frame {
    FCString userFolder;
    int dpMode = 0;
    // The window configurations are read only while this flag is set; clearing it leaves configs
    // and current as they were.
    int configFlags = DesertSettings::configFlagInUse;
    UxWindowConfig current;
    UxWindowConfig configs[DesertSettingsFields::configCount];
    int sx = 0, sy = 0, sw = 0, sh = 0;
    // 99 is neither of the defaults, 0 and -1, so a test that finds a default knows that the load
    // wrote it.
    int screenDepth = 99, gameMonitor = 99;
    // Used from index 1, which holds the key without a number (fq, refq); index n holds fq2, refq2
    // and so on. The tests leave index 0 unchecked.
    int fq[DesertSettingsFields::frequencyCount] = {};
    int refq[DesertSettingsFields::frequencyCount] = {};
    bool keepAspect = false, restoreWindows = false, restoreIcons = false;
    FCBit messages;

    Frame() { messages.resize(DesertSettingsFields::suppressedMessageCount); }

    // The result points into this Frame, which must outlive it, but dpMode is copied: set dpMode
    // before calling. The initialisers go by position, so their order has to follow the
    // declaration of DesertSettingsFields.
    DesertSettingsFields fields()
    {
        return { someFrame, &userFolder, dpMode, &configFlags, &current, configs, &sx, &sy, &sw, &sh,
                 &screenDepth, &gameMonitor, fq, refq, &keepAspect, &restoreWindows, &restoreIcons, &messages };
    }

    // The text is the bit count followed by one number per byte, the lowest bit index being the
    // highest bit of its byte: bit 0 gives 32,128,0,0,0 and bit 25, the second bit of the fourth
    // byte, gives 32,0,0,0,64.
    std::string messageText() const
    {
        FCString text;
        messages.toString(text);
        return text.text();
    }
};

std::string formatted(const UxWindowConfig& config)
{
    FCString out;
    config.format(out);
    return out.text();
}

// Loads from an opened file directly, so the choice between the user folder and ZEKO.ini plays no
// part. A second call with the same folder replaces the text of the first.
void loadConfigText(Frame& frame, const std::string& folder, const std::string& text, bool full)
{
    testsupport::writeFileBytes(folder + "\\config.zdk", text);
    UxTelvaneIni file;
    file.open((folder + "\\config.zdk").c_str());
    DesertSettings::loadConfig(file, frame.fields(), full);
}

// Clears the global flags on both sides of a test, since an editor level or a maximise bit left
// behind would change the file name or the saved keys of the next one.
class DesertSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { runModeFlags = 0; }
    void TearDown() override { runModeFlags = 0; }
};

} // namespace

TEST_F(DesertSettingsTest, ConfigPathInTheUserFolder)
{
    std::string folder = settingstest::enterFolder("path");
    FCString path("left over");
    EXPECT_FALSE(DesertSettings::getConfigPath(FCString(), path));
    ASSERT_TRUE(DesertSettings::getConfigPath(FCString("save"), path));
    EXPECT_STREQ((folder + "\\save\\config.zdk").c_str(), path.text());
    // An absolute folder is taken as it is, and its closing backslash is not doubled; the relative
    // one above is resolved against the entered folder.
    ASSERT_TRUE(DesertSettings::getConfigPath(FCString("C:\\data\\"), path));
    EXPECT_STREQ("C:\\data\\config.zdk", path.text());
    runModeFlags = 1;   // editor level 1
    ASSERT_TRUE(DesertSettings::getConfigPath(FCString("save"), path));
    EXPECT_STREQ((folder + "\\save\\config.layouter.zdk").c_str(), path.text());
}

TEST_F(DesertSettingsTest, PerUserValuesAndFrequencyFallback)
{
    std::string folder = settingstest::enterFolder("values");
    Frame frame;
    // A missing or negative numbered frequency takes the value of the unnumbered key, while an
    // explicit zero stands: fq3=-5 becomes 60, fq4=0 stays 0, and refq4, not given, becomes 50.
    loadConfigText(frame, folder,
        "sx=10\nsy=-20\nsw=640\nsh=480\nfq=60\nrefq=50\nfq3=-5\nfq4=0\nrefq5=75\nfMaxLaunch=1\n"
        "keepMonitorAspectRatio=1\nrestoreWindow=0\nrestoreIcon=0\nfExpl=32,128,0,0,1\n", true);
    EXPECT_EQ(10, frame.sx);
    EXPECT_EQ(-20, frame.sy);
    EXPECT_EQ(640, frame.sw);
    EXPECT_EQ(480, frame.sh);
    EXPECT_EQ(0, frame.screenDepth);   // only from ZEKO.ini
    EXPECT_EQ(-1, frame.gameMonitor);
    const int fullscreen[] = { 0, 60, 60, 60, 0, 60, 60, 60, 60, 60 };
    const int restore[] = { 0, 50, 50, 50, 50, 75, 50, 50, 50, 50 };
    for (int n = 1; n < DesertSettingsFields::frequencyCount; ++n) {
        EXPECT_EQ(fullscreen[n], frame.fq[n]) << n;
        EXPECT_EQ(restore[n], frame.refq[n]) << n;
    }
    EXPECT_TRUE(runModeFlags & runModeMaximizeAtLaunch);
    EXPECT_TRUE(frame.keepAspect);
    EXPECT_FALSE(frame.restoreWindows);
    EXPECT_FALSE(frame.restoreIcons);
    EXPECT_EQ("32,128,0,0,1", frame.messageText());
}

TEST_F(DesertSettingsTest, DefaultsOfAnEmptyFile)
{
    std::string folder = settingstest::enterFolder("defaults");
    Frame frame;
    // Set beforehand to show that a full load without fExpl clears the bits instead of keeping
    // them.
    frame.messages.set(3);
    loadConfigText(frame, folder, "", true);
    EXPECT_EQ(0, frame.fq[1]);
    EXPECT_EQ(0, frame.fq[9]);
    EXPECT_FALSE(runModeFlags & runModeMaximizeAtLaunch);
    // Frame starts this as false, so true here is the default a full load applies when the key is
    // missing.
    EXPECT_TRUE(frame.restoreWindows);
    EXPECT_TRUE(frame.restoreIcons);
    EXPECT_EQ("32,0,0,0,0", frame.messageText());

    Frame partial;   // not full: the start-up-only keys stay as they were
    // Bit 0 reads as 128. It has to survive the fExpl line of zeros, which a load that is not full
    // ignores.
    partial.messages.set(0);
    loadConfigText(partial, folder, "restoreWindow=1\nfExpl=32,0,0,0,0\nwincnf1=0,131\n", false);
    EXPECT_FALSE(partial.restoreWindows);
    EXPECT_EQ("32,128,0,0,0", partial.messageText());
    EXPECT_FALSE(partial.current.isValid());
}

TEST_F(DesertSettingsTest, SuppressedMessagesStayThirtyTwoBitsWide)
{
    struct Case { const char* text; const char* expected; };
    // The leading count limits how many bits are taken, yet the result keeps 32: with 8 only the
    // first byte is read, with 64 the bytes after the fourth are dropped, and bytes not given
    // become zero. In the last case 300 is 256 + 44, which leaves 44, and -1 leaves 255.
    const Case cases[] = {
        { "32,128,0,0,1", "32,128,0,0,1" },
        { "8,255", "32,255,0,0,0" },
        { "64,1,2,3,4,5,6,7,8", "32,1,2,3,4" },
        { "100000000,255,255", "32,255,255,0,0" },
        { "0,255", "32,0,0,0,64" },        // a zero count changes nothing
        { "-8,255", "32,0,0,0,64" },
        { "garbage", "32,0,0,0,64" },
        { "32,300,-1", "32,44,255,0,0" },   // bytes are the low 8 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Frame frame;
        // Bit 25 shows as 64 in the fourth byte, which tells the texts that change nothing from
        // those that clear the bits.
        frame.messages.set(25);
        DesertSettings::readSuppressedMessages(FCString(c.text), frame.messages);
        EXPECT_EQ(c.expected, frame.messageText());
    }
}

TEST_F(DesertSettingsTest, MissingWindowConfigurationsTakeThePreset)
{
    std::string folder = settingstest::enterFolder("wincnf");
    Frame frame;
    frame.dpMode = 1;
    // Only configuration 2 has a value; an empty wincnf5 counts as missing, just like the absent
    // ones. The hexadecimal 0x20182 comes back in decimal, as 131458.
    loadConfigText(frame, folder, "wincnf2=0,0x20182,2,1280,1024,0,960,600\nwincnf5=\ndefwin=2\n", true);
    EXPECT_EQ("0,131458,2,1280,1024,0,960,600", formatted(frame.configs[2]));
    EXPECT_EQ(someFrame, frame.configs[2].m_owner);
    UxWindowConfig preset;
    preset.setPreset(1);
    for (int n : { 1, 3, 4, 5, 9 })
        EXPECT_EQ(formatted(preset), formatted(frame.configs[n])) << n;
    EXPECT_EQ(formatted(frame.configs[2]), formatted(frame.current));

    // A defwin beyond the configurations selects none: current stays invalid even though
    // configuration 2 was read.
    Frame outOfRange;
    loadConfigText(outOfRange, folder, "wincnf2=0,0x82,2\ndefwin=12\n", true);
    EXPECT_FALSE(outOfRange.current.isValid());
}

TEST_F(DesertSettingsTest, NoWindowConfigurationMakesMonitorOneCurrent)
{
    std::string folder = settingstest::enterFolder("nowincnf");
    Frame frame;
    frame.dpMode = 2;
    // The empty wincnf1 is no configuration, so defwin=3 has nothing to select. The preset of
    // dpMode, placed on monitor 1, becomes current and is stored as configuration 1 too.
    loadConfigText(frame, folder, "defwin=3\nwincnf1=\n", true);
    UxWindowConfig expected;
    expected.setPreset(2);
    expected.setMonitor(1);
    EXPECT_EQ(formatted(expected), formatted(frame.current));
    EXPECT_EQ(someFrame, frame.current.m_owner);
    EXPECT_EQ(formatted(frame.current), formatted(frame.configs[1]));

    Frame unused;   // configurations not in use: nothing read
    unused.configFlags = 0;
    loadConfigText(unused, folder, "wincnf1=0,131,1\n", true);
    EXPECT_EQ("0,0,0,0,0,0,0,0", formatted(unused.configs[1]));
    EXPECT_FALSE(unused.current.isValid());
}

TEST_F(DesertSettingsTest, WithoutAUserFolderZekoIniSystemSection)
{
    std::string folder = settingstest::enterFolder("system");
    testsupport::writeFileBytes(folder + "\\ZEKO.ini",
        "[system]\r\nscreenDepth=32\r\nfq=75\r\nrefq=60\r\nfq2=-1\r\nfq3=85\r\nsx=100\r\nsy=_dummy_\r\n"
        "gameMonitor=2\r\nrestoreIcon=0\r\n[setting]\r\nsw=5\r\n");
    // The user folder is empty, which sends the load to ZEKO.ini in the entered folder. Only
    // [system] counts there: sw=5 stands under [setting], so sw ends as 0.
    Frame frame;
    DesertSettings::loadSettings(frame.fields(), true);
    EXPECT_EQ(32, frame.screenDepth);
    EXPECT_EQ(75, frame.fq[1]);
    EXPECT_EQ(75, frame.fq[2]);
    EXPECT_EQ(85, frame.fq[3]);
    EXPECT_EQ(60, frame.refq[9]);
    EXPECT_EQ(100, frame.sx);
    EXPECT_EQ(0, frame.sy);   // read as text: a non-number is 0
    EXPECT_EQ(0, frame.sw);
    EXPECT_EQ(2, frame.gameMonitor);
    EXPECT_TRUE(frame.restoreWindows);
    EXPECT_FALSE(frame.restoreIcons);

    Frame none;   // no ZEKO.ini at all
    settingstest::enterFolder("system-none");
    DesertSettings::loadSettings(none.fields(), false);
    EXPECT_EQ(0, none.screenDepth);
    EXPECT_EQ(-1, none.gameMonitor);
    EXPECT_EQ(0, none.fq[5]);
    EXPECT_FALSE(none.restoreIcons);   // not full: untouched
}

TEST_F(DesertSettingsTest, WithAUserFolderThePerUserFile)
{
    std::string folder = settingstest::enterFolder("user");
    CreateDirectoryA((folder + "\\save").c_str(), nullptr);
    // This depth must not show up: once a user folder is set ZEKO.ini is not consulted, and
    // screenDepth ends as 0 instead of 16.
    testsupport::writeFileBytes(folder + "\\ZEKO.ini", "[system]\r\nscreenDepth=16\r\n");
    testsupport::writeFileBytes(folder + "\\save\\config.zdk", "sx=7\n");
    testsupport::writeFileBytes(folder + "\\save\\config.layouter.zdk", "sx=8\n");
    Frame frame;
    frame.userFolder = "save";
    DesertSettings::loadSettings(frame.fields(), true);
    EXPECT_EQ(7, frame.sx);
    EXPECT_EQ(0, frame.screenDepth);
    EXPECT_TRUE(frame.current.isValid());
    // The editor level switches the same user folder to config.layouter.zdk, whose sx is 8.
    runModeFlags = 1;
    DesertSettings::loadSettings(frame.fields(), false);
    EXPECT_EQ(8, frame.sx);
}

namespace {

// A top-level window at a known place, as the main frame is at close.
class PlacedWindow {
public:
    // A bare WS_POPUP has no border or caption, so its window rectangle is exactly the 30, 40,
    // 320, 240 that the save tests expect. It is never shown.
    PlacedWindow()
    {
        m_window = CreateWindowExA(0, "STATIC", "frame", WS_POPUP, 30, 40, 320, 240, nullptr, nullptr,
            GetModuleHandleA(nullptr), nullptr);
    }
    ~PlacedWindow() { DestroyWindow(m_window); }
    HWND handle() const { return m_window; }

private:
    HWND m_window;
};

// Orders lines by the key before the equals sign with lstrcmpA, which compares by locale and not
// by byte value; std::string comparison could give another order than the saved file has.
std::string sortedLines(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        std::string keyA = a.substr(0, a.find('='));
        std::string keyB = b.substr(0, b.find('='));
        return lstrcmpA(keyA.c_str(), keyB.c_str()) < 0;
    });
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

TEST_F(DesertSettingsTest, SavesThePerUserFile)
{
    std::string folder = settingstest::enterFolder("save");
    // Saving keeps the unknown key systemSE, replaces sx with the window's position and drops the
    // comment line.
    testsupport::writeFileBytes(folder + "\\config.zdk", "; by hand\r\nsystemSE=1,2\r\nsx=1\r\n");
    PlacedWindow window;
    ASSERT_NE(nullptr, window.handle());
    Frame frame;
    frame.userFolder = folder.c_str();
    frame.messages.set(0);
    frame.configs[2].parse(FCString("0,0x3020183,2,800,600,0,0,0"), someFrame);
    frame.current.assign(frame.configs[2]);
    // This bit makes the save write fMaxLaunch; the window is not maximised, so the value is 0.
    runModeFlags = runModeRecordMaximize;

    DesertSettings::saveSettings(frame.fields(), window.handle(), true);

    std::vector<std::string> lines = {
        "systemSE=1,2", "sx=30", "sy=40", "sw=320", "sh=240", "fExpl=32,128,0,0,0", "fMaxLaunch=0", "defwin=2",
    };
    // Every configuration from 1 up is written, including those never filled, which are saved as
    // their formatted zeros.
    for (int n = 1; n < DesertSettingsFields::configCount; ++n)
        lines.push_back("wincnf" + std::to_string(n) + "=" + formatted(frame.configs[n]));
    EXPECT_EQ(sortedLines(lines), testsupport::readFileBytes(folder + "\\config.zdk"));

    // An invalid current configuration saves monitor 1; without "recmax" no "fMaxLaunch".
    testsupport::writeFileBytes(folder + "\\config.zdk", "");
    frame.current.clear();
    runModeFlags = 0;
    DesertSettings::saveSettings(frame.fields(), window.handle(), true);
    std::string saved = testsupport::readFileBytes(folder + "\\config.zdk");
    EXPECT_NE(std::string::npos, saved.find("defwin=1\n"));
    EXPECT_EQ(std::string::npos, saved.find("fMaxLaunch"));

    frame.keepAspect = true;
    DesertSettings::saveKeepAspectRatio(frame.fields());
    saved = testsupport::readFileBytes(folder + "\\config.zdk");
    // The leading line feed makes sure that the key starts a line and is not the tail of a longer
    // one.
    EXPECT_NE(std::string::npos, saved.find("\nkeepMonitorAspectRatio=1\n"));
}

TEST_F(DesertSettingsTest, SavesThePositionIntoZekoIniWithoutAUserFolder)
{
    std::string folder = settingstest::enterFolder("save-system");
    PlacedWindow window;
    Frame frame;
    DesertSettings::saveSettings(frame.fields(), window.handle(), false);   // no client: nothing
    EXPECT_FALSE(settingstest::exists(folder + "\\ZEKO.ini"));
    DesertSettings::saveKeepAspectRatio(frame.fields());
    EXPECT_FALSE(settingstest::exists(folder + "\\config.zdk"));

    // The existing [setting] entry shows that saving the position adds to [system] without losing
    // other sections.
    testsupport::writeFileBytes(folder + "\\ZEKO.ini", "[setting]\r\nTITLE=game\r\n");
    DesertSettings::saveSettings(frame.fields(), window.handle(), true);
    FCProfile profile;
    profile.open("ZEKO.ini", false);
    EXPECT_EQ(30, profile.readInt("sx", 0, "system"));
    EXPECT_EQ(40, profile.readInt("sy", 0, "system"));
    EXPECT_STREQ("game", profile.readString("TITLE", "", "setting").text());
}
