/*
 * Checks a record of window and full-screen settings through its text form, its flag setters, the
 * fitted-size calculation and its Japanese description. Small helpers turn text into a record and
 * a record into text, so most expectations compare whole strings. Mode, scaling method and scale
 * form share one flag word, and the setters must replace the bits of their own group without
 * touching the others. fit has to run before describe or scaleFilter wherever a fitted size or a
 * scale form is expected, because those two only read what it stored.
 */
#include "engine/viewport/UxWindowConfig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only stored and compared, never followed, so any recognisable non-null value will do.
FCDesert* const someFrame = reinterpret_cast<FCDesert*>(0x1234);

UxWindowConfig parsed(const char* text)
{
    UxWindowConfig config;
    config.parse(FCString(text), someFrame);
    return config;
}

std::string formatted(const UxWindowConfig& config)
{
    // Starts with text in it, so every comparison also shows that format replaces the string and
    // does not append to it.
    FCString out("left over");
    config.format(out);
    return out.text();
}

std::string described(const UxWindowConfig& config, int viewWidth, int monitorWidth, int monitorHeight)
{
    FCString out;
    config.describe(out, viewWidth, monitorWidth, monitorHeight);
    return out.text();
}

// Keep aspect, not resizable, automatic 1280 by 1024.
UxWindowConfig fitExample()
{
    // The usual starting point below: its 5:4 shape differs from a 16:9 monitor, so fit has
    // something to do. A test that needs another case changes one setting of it.
    UxWindowConfig config;
    config.setMonitor(1);
    config.m_flags |= UxWindowConfig::flagKeepAspect;
    config.setResolution(UxWindowConfig::resolutionAuto, 1280, 1024);
    return config;
}

// The closing notes that describe adds whatever the settings are; kept apart so the expected
// strings show only what varies.
const char notes[] =
    "\n\n●ご注意\nプライマリモニタでフルスクリーンを行う場合\n1.ウィンドウをプライマリモニタ上に配置する"
    "\n　→通常通りフルスクリーン化される\n2.ウィンドウを他のモニタ上に配置する"
    "\n　→タスクバー等を除いた領域で最大化される\n";
// The opening part for a record that is not resizable, up to the full-screen heading.
const char fixedWindow[] =
    "●ウィンドウ時\nウィンドウのサイズの変更はできません（標準）\n＋最も高速に実行できます\n\n●フルスクリーン時";

} // namespace

TEST(UxWindowConfig, ReadsTheTextForm)
{
    struct Case {
        const char* text;
        uint32_t flags;
        int monitor, width, height, filter, fittedWidth, fittedHeight;
    };
    // The fields are an ignored number, flags, monitor, width, height, filter and the fitted width
    // and height. Numbers may be decimal, 0x or 0b: 50463107 and 0x3020183 are the same flags.
    // Text that is no number reads as 0, and so does a filter outside 0 to 4.
    const Case cases[] = {
        { "0,50463107,1,800,600,0,0,0", 0x3020183, 1, 800, 600, 0, 0, 0 },
        { "0,0x3020183,1,800,600,0,0,0", 0x3020183, 1, 800, 600, 0, 0, 0 },
        { "0,0b10000011,2,1024,768,4,960,600", 0x83, 2, 1024, 768, 4, 960, 600 },
        { "0,131", 0x83, 0, 0, 0, 0, 0, 0 },                      // missing fields read as 0
        { "", 0, 0, 0, 0, 0, 0, 0 },
        { "7,abc,x,800,,3", 0, 0, 800, 0, 3, 0, 0 },              // the first field is ignored
        { "0,0x80083,1,800,600,5,0,0", 0x80083, 1, 800, 600, 0, 0, 0 },   // filter beyond the table
        { "0,0x80083,1,800,600,-1,0,0", 0x80083, 1, 800, 600, 0, 0, 0 },
        { "0,0x80083,1,800,600,0x7FFFFFFF", 0x80083, 1, 800, 600, 0, 0, 0 },
        { "0,1,2,3,4,1,6,7,99", 1, 2, 3, 4, 1, 6, 7 },            // past eight fields: ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UxWindowConfig config = parsed(c.text);
        EXPECT_EQ(c.flags, config.m_flags);
        EXPECT_EQ(c.monitor, config.m_monitor);
        EXPECT_EQ(c.width, config.m_width);
        EXPECT_EQ(c.height, config.m_height);
        EXPECT_EQ(c.filter, config.m_filter);
        EXPECT_EQ(c.fittedWidth, config.m_fittedWidth);
        EXPECT_EQ(c.fittedHeight, config.m_fittedHeight);
        EXPECT_EQ(someFrame, config.m_owner);
    }
}

TEST(UxWindowConfig, WritesDecimalAndReadsItBack)
{
    EXPECT_EQ("0,50463107,1,800,600,0,0,0", formatted(parsed("0,0x3020183,1,800,600,0,0,0")));

    // The flags are written unsigned, so all bits set gives 4294967295, while the monitor keeps
    // its sign.
    UxWindowConfig config = parsed("0,0xFFFFFFFF,-2,1280,1024,3,960,600");
    EXPECT_EQ("0,4294967295,-2,1280,1024,3,960,600", formatted(config));
    UxWindowConfig again = parsed(formatted(config).c_str());
    EXPECT_EQ(formatted(config), formatted(again));

    UxWindowConfig copy;
    copy.assign(config);
    EXPECT_EQ(formatted(config), formatted(copy));
    EXPECT_EQ(someFrame, copy.m_owner);
}

TEST(UxWindowConfig, ModesAndMethodsFromTheirBits)
{
    UxWindowConfig config;
    // With no bit set the getters still answer with a default, although nothing is stored.
    EXPECT_EQ(UxWindowConfig::resolutionAuto, config.resolutionMode());   // no bit
    EXPECT_EQ(UxWindowConfig::scalerSpeed, config.scaler());
    // The last value, 7, is outside the range and gets the bit of 0. As the loop keeps using one
    // record, each step also shows that the previous bit of the group was cleared.
    const int modes[] = { 0, 1, 2, 3, 7 };
    const uint32_t modeBits[] = { 0x400, 0x100, 0x200, 0x800, 0x400 };
    for (int i = 0; i < 5; ++i) {
        config.setResolution(modes[i], 640, 480);
        EXPECT_EQ(modeBits[i], config.m_flags & UxWindowConfig::resolutionMask);
        EXPECT_EQ(modes[i] == 7 ? 0 : modes[i], config.resolutionMode());
    }
    const uint32_t methodBits[] = { 0x40000, 0x20000, 0x10000, 0x80000, 0x40000 };
    for (int i = 0; i < 5; ++i) {
        config.setScaler(modes[i], 2);
        EXPECT_EQ(methodBits[i], config.m_flags & UxWindowConfig::scalerMask);
        EXPECT_EQ(modes[i] == 7 ? 0 : modes[i], config.scaler());
    }
    config.setScaler(UxWindowConfig::scalerDirect3D, 9);
    EXPECT_EQ(0, config.m_filter);

    // The setters leave a single bit per group, so a conflict has to be written into the flags
    // directly. The getters test the bits in a fixed order and stop at the first one set.
    config.m_flags = 0x800 | 0x100 | 0x80000 | 0x20000;   // the first bit of each order decides
    EXPECT_EQ(UxWindowConfig::resolutionAuto, config.resolutionMode());
    EXPECT_EQ(UxWindowConfig::scalerBalance, config.scaler());

    UxWindowConfig other;
    other.setResolution(UxWindowConfig::resolutionUser, 1, 1);
    config.setResolution(UxWindowConfig::resolutionAuto, 1024, 768);
    // Takes over the mode bit only: the other record's size of 1 x 1 must not replace 1024 x 768.
    config.copyResolutionMode(other);
    EXPECT_EQ(UxWindowConfig::resolutionUser, config.resolutionMode());
    EXPECT_EQ(1024, config.m_width);
    EXPECT_EQ(768, config.m_height);

    // Unlike format, sizeText appends, so the text already there stays in front.
    FCString size("size ");
    config.sizeText(size);
    EXPECT_STREQ("size 1024 x 768", size.text());
}

TEST(UxWindowConfig, Presets)
{
    // Every flag and field starts non-zero, so anything a preset forgets to clear shows up. The
    // flags of preset 1 are 0x83 + 0x400 + 0x20000 = 132227.
    UxWindowConfig config = parsed("0,0xFFFFFFFF,3,1,2,3,4,5");
    config.setPreset(1);
    EXPECT_EQ("0,132227,0,0,0,0,0,0", formatted(config));   // 0x83 | no change | balance
    EXPECT_EQ(nullptr, config.m_owner);
    config.setPreset(2);
    EXPECT_EQ(0x82u | 0x200 | 0x20000, config.m_flags);
    EXPECT_EQ(UxWindowConfig::resolutionGameWidth, config.resolutionMode());
    EXPECT_EQ(0, config.m_monitor);
    // 3 is not a known preset: the record is left cleared and therefore not valid.
    config.setPreset(3);
    EXPECT_EQ("0,0,0,0,0,0,0,0", formatted(config));
    EXPECT_FALSE(config.isValid());
}

TEST(UxWindowConfig, FitKeepsTheAspectOnAnotherShape)
{
    UxWindowConfig config = fitExample();
    config.fit(1920, 1080, 800, 600);
    // 1920 x 1024 x 600 / (1080 x 800) = 1365 is higher than 1024, so the width is fitted.
    EXPECT_EQ(UxWindowConfig::flagScaleFullscreen, config.m_flags & UxWindowConfig::scaleFormMask);
    // The mirrored product 1280 x 1080 x 800 / (1920 x 600) gives the 960, and the height stays
    // that of the view.
    EXPECT_EQ(960, config.m_fittedWidth);
    EXPECT_EQ(600, config.m_fittedHeight);

    config.setResolution(UxWindowConfig::resolutionAuto, 1280, 720);
    // 675 is not above the resolution's 720, so this time the height is fitted and the width stays
    // at the view's 800.
    config.fit(1280, 1024, 800, 600);   // 1280 x 720 x 600 / (1024 x 800) = 675
    EXPECT_EQ(800, config.m_fittedWidth);
    EXPECT_EQ(675, config.m_fittedHeight);

    config.setResolution(UxWindowConfig::resolutionAuto, 1600, 900);
    // 1600 x 1080 equals 900 x 1920, so the shapes match. The scale form and fitted size left by
    // the previous call must be cleared, not kept.
    config.fit(1920, 1080, 800, 600);   // same shape as the monitor: nothing to fit
    EXPECT_EQ(0u, config.m_flags & UxWindowConfig::scaleFormMask);
    EXPECT_EQ(0, config.m_fittedWidth);

    // A resizable record is scaled both in the window and in full screen, even when the shapes
    // match.
    config.m_flags |= UxWindowConfig::flagResizable;
    config.fit(1920, 1080, 800, 600);
    EXPECT_EQ(UxWindowConfig::scaleFormMask, config.m_flags & UxWindowConfig::scaleFormMask);

    UxWindowConfig loose = fitExample();
    loose.m_flags &= ~UxWindowConfig::flagKeepAspect;
    loose.fit(1920, 1080, 800, 600);
    EXPECT_EQ(0u, loose.m_flags & UxWindowConfig::scaleFormMask);
}

TEST(UxWindowConfig, FitWithAZeroSizeFitsNothing)
{
    // Each row sets one of the four sizes to zero. They are divisors in the fitting, so fit has to
    // stop before dividing, and the 5 stored beforehand shows that it still clears the old result.
    const int sizes[][4] = { { 1920, 1080, 800, 0 }, { 1920, 1080, 0, 600 }, { 0, 1080, 800, 600 }, { 1920, 0, 800, 600 } };
    for (const auto& size : sizes) {
        UxWindowConfig config = fitExample();
        config.m_fittedWidth = 5;
        config.fit(size[0], size[1], size[2], size[3]);
        EXPECT_EQ(0u, config.m_flags & UxWindowConfig::scaleFormMask);
        EXPECT_EQ(0, config.m_fittedWidth);
        EXPECT_EQ(0, config.m_fittedHeight);
    }
}

TEST(UxWindowConfig, ScaleFilterCodes)
{
    UxWindowConfig config;
    config.setScaler(UxWindowConfig::scalerDirect3D, 2);
    config.m_flags |= UxWindowConfig::flagScaleFullscreen;
    // The argument selects full screen (true) or window (false), and a code is given only if that
    // form's bit is set. Direct3D codes start at 32, so filter 2 gives 34.
    EXPECT_EQ(34, config.scaleFilter(true));
    EXPECT_EQ(0, config.scaleFilter(false));
    // The mask holds both form bits, so the exclusive or switches full screen off and window on in
    // one step.
    config.m_flags ^= UxWindowConfig::scaleFormMask;   // windowed only
    EXPECT_EQ(0, config.scaleFilter(true));
    EXPECT_EQ(34, config.scaleFilter(false));

    const int methods[] = { UxWindowConfig::scalerSpeed, UxWindowConfig::scalerBalance, UxWindowConfig::scalerQuality };
    const int codes[] = { 16, 17, 18 };
    for (int i = 0; i < 3; ++i) {
        config.setScaler(methods[i], 0);
        EXPECT_EQ(codes[i], config.scaleFilter(false));
    }
    // Without a method bit the code is 0 and not the 16 of the speed method, although scaler()
    // reports speed for the same flags.
    config.m_flags &= ~UxWindowConfig::scalerMask;
    EXPECT_EQ(0, config.scaleFilter(false));

    config.setScaler(UxWindowConfig::scalerDirect3D, 0);
    // Written past setScaler, which would have refused it. scaleFilter checks the range again and
    // falls back to filter 0, hence 32.
    config.m_filter = 77;   // set behind the record's back: the code stays in the table
    EXPECT_EQ(32, config.scaleFilter(false));
}

TEST(UxWindowConfig, DiffersFromTheDisplayMode)
{
    DEVMODEA mode = {};
    mode.dmPelsWidth = 1920;
    mode.dmPelsHeight = 1080;
    UxWindowConfig config = fitExample();
    EXPECT_TRUE(config.differsFrom(mode));
    config.setResolution(UxWindowConfig::resolutionUser, 1920, 1080);
    EXPECT_FALSE(config.differsFrom(mode));
    // With no change of resolution the stored 800 x 600 is not compared with the mode at all.
    config.setResolution(UxWindowConfig::resolutionNoChange, 800, 600);
    EXPECT_FALSE(config.differsFrom(mode));
    config.setResolution(UxWindowConfig::resolutionGameWidth, 800, 600);
    config.m_flags |= UxWindowConfig::flagResizable;
    EXPECT_FALSE(config.differsFrom(mode));
    // Resizable is cleared together with the valid bit, so it can no longer be the reason for the
    // answer.
    config.m_flags &= ~(UxWindowConfig::flagResizable | UxWindowConfig::flagValid);
    EXPECT_FALSE(config.differsFrom(mode));
}

TEST(UxWindowConfig, DescribesAResizableRecord)
{
    UxWindowConfig config;
    config.setPreset(1);
    EXPECT_EQ(std::string("●ウィンドウ時\nウィンドウのサイズを変更できます\n＋縦横比：維持されます"
                          "\n＋変形方法：ソフトウェア（バランス）\n\n●フルスクリーン時\n画面解像度の変更は行いません"
                          "\nウィンドウの大きさを変えて最大化します\n＋縦横比：維持されます"
                          "\n＋変形方法：ソフトウェア（バランス）") + notes,
        described(config, 800, 1920, 1080));
}

TEST(UxWindowConfig, DescribesFullScreenResolutions)
{
    UxWindowConfig kept = fitExample();
    kept.setScaler(UxWindowConfig::scalerDirect3D, 1);
    // describe prints the fitted size but does not compute it, so fit must come first for the
    // 960x600 in the text.
    kept.fit(1920, 1080, 800, 600);
    EXPECT_EQ(std::string(fixedWindow) + "\n変更後の画面解像度：1280x1024\n！モニタのアスペクト比と異なる解像度！"
                  "\n　横を調整してアスペクト比を維持する\n　表示サイズ：960x600\n＋変形方法：Direct3D（バイリニア補間）" + notes,
        described(kept, 800, 1920, 1080));

    UxWindowConfig wideView = fitExample();   // a view wider than the resolution
    wideView.setScaler(UxWindowConfig::scalerQuality, 0);
    // 1920 x 1024 x 1080 / (1080 x 1920) is exactly 1024. Equal does not count as higher, so the
    // height is fitted and the width stays 1920.
    wideView.fit(1920, 1080, 1920, 1080);
    EXPECT_EQ(std::string(fixedWindow) + "\n変更後の画面解像度：1280x1024\n！モニタのアスペクト比と異なる解像度！"
                  "\n　縦を調整してアスペクト比を維持する\n　表示サイズ：1920x1024\n＋変形方法：ソフトウェア（品質重視）" + notes,
        described(wideView, 1920, 1920, 1080));

    UxWindowConfig loose = fitExample();
    // Without keep aspect the warning about the different shape remains, but the text announces a
    // distorted picture and gives no fitted size.
    loose.m_flags &= ~UxWindowConfig::flagKeepAspect;
    EXPECT_EQ(std::string(fixedWindow) + "\n変更後の画面解像度：1280x1024\n！モニタのアスペクト比と異なる解像度！"
                  "\n　違うアスペクト比で表示されます\n　原寸をセンタリングします" + notes,
        described(loose, 800, 1920, 1080));

    UxWindowConfig sameShape = fitExample();
    // 1024 x 768 and 1600 x 1200 are both 4:3, so the warning about the shape is left out.
    sameShape.setResolution(UxWindowConfig::resolutionUser, 1024, 768);
    EXPECT_EQ(std::string(fixedWindow) + "\n変更後の画面解像度：1024x768\n原寸をセンタリングします" + notes,
        described(sameShape, 800, 1600, 1200));

    UxWindowConfig monitorSize = fitExample();
    // The mode asks for a change, but the size is already the monitor's, so the text says that the
    // resolution stays as it is.
    monitorSize.setResolution(UxWindowConfig::resolutionGameWidth, 1920, 1080);
    EXPECT_EQ(std::string(fixedWindow) + "\n画面解像度の変更は行いません\n原寸をセンタリングします" + notes,
        described(monitorSize, 800, 1920, 1080));
}

TEST(UxWindowConfig, DescribesTheScalingOnlyWhenNeeded)
{
    UxWindowConfig config;
    config.setMonitor(1);
    config.setResolution(UxWindowConfig::resolutionNoChange, 800, 600);
    config.setScaler(UxWindowConfig::scalerSpeed, 0);
    const std::string centred = std::string(fixedWindow) + "\n画面解像度の変更は行いません\n原寸をセンタリングします\n＋変形方法：";
    // No scaling is needed here: the view is as wide as the stored 800, and both 800 x 600 and
    // 1600 x 1200 are 4:3. Each of the next two checks breaks one of these conditions, first the
    // width with 640, then the shape with 1920 x 1080, and either is enough to name the method.
    EXPECT_EQ(centred + "変形は不要です" + notes, described(config, 800, 1600, 1200));
    EXPECT_EQ(centred + "ソフトウェア（速度重視）" + notes, described(config, 640, 1600, 1200));
    EXPECT_EQ(centred + "ソフトウェア（速度重視）" + notes, described(config, 800, 1920, 1080));
    config.m_flags &= ~UxWindowConfig::scalerMask;   // no method bit: no name
    EXPECT_EQ(centred + notes, described(config, 640, 1600, 1200));
}
