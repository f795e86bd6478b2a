#include "engine/layers/OutputMapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string text(const FCRect& rect)
{
    return std::to_string(rect.left()) + "," + std::to_string(rect.top()) + "," + std::to_string(rect.right()) + "," +
        std::to_string(rect.bottom());
}

} // namespace

TEST(OutputMapping, PaintedRegionsSnapToWholeOutputPixels)
{
    struct Case {
        int viewWidth, viewHeight, outputWidth, outputHeight;
        FCRect painted;
        const char* view;     // the widened region
        const char* output;   // its place in the output
    };
    const Case cases[] = {
        // Double size: a paint of (10, 10, 20, 20) widened by 4 on every side.
        { 800, 600, 1600, 1200, FCRect(6, 6, 24, 24), "6,6,24,24", "12,12,48,48" },
        // 1.25 times: edges fall on multiples of 4 (4 x 1000 is divisible by 800, 5, 6 and 7 x 1000 are not).
        { 800, 600, 1000, 750, FCRect(7, 7, 13, 13), "4,4,16,16", "5,5,20,20" },
        { 800, 600, 1000, 750, FCRect(0, 0, 800, 600), "0,0,800,600", "0,0,1000,750" },
        // Right and bottom stop at the view.
        { 800, 600, 1000, 750, FCRect(790, 590, 799, 599), "788,588,800,600", "985,735,1000,750" },
        // Smaller output: steps of 4 (600 x 4 is divisible by 800, 600 x 1 to 3 are not).
        { 800, 600, 600, 450, FCRect(9, 9, 10, 10), "8,8,12,12", "6,6,9,9" },
        // A size that shares nothing with the view: only its ends qualify.
        { 800, 600, 801, 601, FCRect(10, 10, 20, 20), "0,0,800,600", "0,0,801,601" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.painted) + " at " + std::to_string(c.outputWidth) + "x" + std::to_string(c.outputHeight));
        FCRect view = c.painted;
        FCRect out = outputmapping::snapToOutput(view, c.outputWidth, c.outputHeight, c.viewWidth, c.viewHeight);
        EXPECT_EQ(c.view, text(view));
        EXPECT_EQ(c.output, text(out));
    }
}

TEST(OutputMapping, RoundedRegionsAndScaledPositions)
{
    // 7 x 1000 / 800 = 8 rest 600 (more than 400: 9); 13 x 1000 / 800 = 16 rest 200.
    EXPECT_EQ("9,9,16,16", text(outputmapping::roundToOutput(FCRect(7, 7, 13, 13), 1000, 750, 800, 600, false)));
    EXPECT_EQ("995,745,1000,750", text(outputmapping::roundToOutput(FCRect(796, 596, 810, 610), 1000, 750, 800, 600, true)));
    EXPECT_EQ("995,745,1012,762", text(outputmapping::roundToOutput(FCRect(796, 596, 810, 610), 1000, 750, 800, 600, false)));
    EXPECT_EQ(1, outputmapping::roundEdge(1, 3, 2));   // 3 / 2 = 1 rest 1, not more than 1
    EXPECT_EQ(1, outputmapping::roundEdge(1, 2, 3));   // 2 / 3 = 0 rest 2, more than 1

    // An output region asks for every view pixel it shows part of.
    EXPECT_EQ("4,4,9,9", text(outputmapping::coveringView(FCRect(5, 5, 11, 11), 1000, 750, 800, 600)));
    EXPECT_EQ("0,0,800,600", text(outputmapping::coveringView(FCRect(0, 0, 1600, 1200), 1600, 1200, 800, 600)));
    // And a view region covers every output pixel it shows part of: 7 x 1.25 = 8.75, 13 x 1.25 = 16.25.
    EXPECT_EQ("8,8,17,17", text(outputmapping::coveringOutput(FCRect(7, 7, 13, 13), 1000, 750, 800, 600)));
    EXPECT_EQ("8,8,16,16", text(outputmapping::coveringOutput(FCRect(4, 4, 8, 8), 1600, 1200, 800, 600)));

    struct Case {
        unsigned x, y;
        int outputWidth, outputHeight, targetWidth, targetHeight;
        unsigned scaledX, scaledY;
    };
    const Case cases[] = {
        { 800, 600, 1600, 1200, 800, 600, 400, 300 },   // a click at double size
        { 1599, 1199, 1600, 1200, 800, 600, 799, 599 },
        { 999, 10, 1000, 750, 800, 600, 799, 8 },
        { 65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535 },   // no overflow on the way
        { 30, 40, 0, 1200, 800, 600, 30, 40 },           // an empty output window: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        unsigned scaled = outputmapping::scalePosition(c.x | c.y << 16, c.outputWidth, c.outputHeight, c.targetWidth,
            c.targetHeight);
        EXPECT_EQ(c.scaledX, scaled & 0xFFFF);
        EXPECT_EQ(c.scaledY, scaled >> 16);
    }
}

TEST(OutputMapping, OverlappingRegionsMergeWhereTheirBoxIsNoLarger)
{
    std::vector<FCRect> rects = {
        FCRect(0, 0, 25, 25), FCRect(0, 0, 25, 25),     // the same twice: once
        FCRect(0, 0, 25, 50),                           // holds it: that one
        FCRect(100, 0, 150, 25), FCRect(125, 0, 175, 25),   // side by side, overlapping: their box
        FCRect(200, 200, 250, 250), FCRect(225, 225, 275, 275),   // corners overlap: the box would be larger
        FCRect(400, 0, 425, 25),                        // alone
    };
    outputmapping::mergeOverlapping(rects);
    std::vector<std::string> merged;
    for (const FCRect& r : rects)
        merged.push_back(text(r));
    EXPECT_EQ(merged, (std::vector<std::string>{"0,0,25,50", "100,0,175,25", "200,200,250,250", "225,225,275,275",
                          "400,0,425,25"}));
}
