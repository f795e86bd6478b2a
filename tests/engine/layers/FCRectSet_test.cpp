// The dirty-rectangle set: merging, clipping to bounds and the collapse to the bounds.

#include "engine/layers/FCRectSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plain edges, right and bottom exclusive, so that the case table can be written with braces.
struct R {
    int l, t, r, b;
};

// Writes the rectangles in list order, so comparing the text checks their order as well as their
// edges. An empty set gives an empty string.
std::string describe(const FCRectSet& set)
{
    std::string out;
    FCXListIterator<FCRect> walk(set.rects());
    while (const FCRect* rect = walk.next()) {
        out += "(" + std::to_string(rect->left()) + "," + std::to_string(rect->top()) + "," +
            std::to_string(rect->right()) + "," + std::to_string(rect->bottom()) + ")";
    }
    return out;
}

TEST(RectSet, AddingMergesOverlapsKeepsTouchingAndContainedRectanglesAndClipsToBounds)
{
    struct Case {
        const char* what;
        // All zeros stand for no bounds: nothing is clipped and the set never counts as covered.
        R bounds;
        std::vector<R> added;
        const char* held;
        bool covered;
    };
    // In the bridge case (5,0,25,10) joins the first rectangle to (0,0,25,10), which now overlaps
    // (20,0,30,10) and becomes (0,0,30,10). Rectangles that share just the edge x = 10 have no
    // pixel in common and stay two.
    const Case cases[] = {
        {"overlapping merge", {0, 0, 0, 0}, {{0, 0, 10, 10}, {5, 5, 15, 15}}, "(0,0,15,15)", false},
        {"touching stay apart", {0, 0, 0, 0}, {{0, 0, 10, 10}, {10, 0, 20, 10}}, "(0,0,10,10)(10,0,20,10)", false},
        {"a bridge merges twice", {0, 0, 0, 0}, {{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 0, 25, 10}}, "(0,0,30,10)",
            false},
        {"a contained rectangle is kept", {0, 0, 0, 0}, {{10, 10, 20, 20}, {0, 0, 100, 100}},
            "(10,10,20,20)(0,0,100,100)", false},
        {"a merge that grows again merges on", {0, 0, 0, 0}, {{0, 0, 10, 10}, {30, 0, 40, 10}, {8, 0, 32, 5}},
            "(0,0,40,10)", false},
        {"one rectangle covering the bounds collapses", {0, 0, 800, 600}, {{-10, -10, 900, 700}},
            "(0,0,800,600)", true},
        {"outside the bounds is dropped", {0, 0, 800, 600}, {{900, 0, 950, 50}}, "", false},
        {"clipped to the bounds", {0, 0, 800, 600}, {{700, 500, 900, 700}}, "(700,500,800,600)", false},
        {"merged pieces that cover the bounds collapse", {0, 0, 100, 100}, {{0, 0, 60, 100}, {50, 0, 100, 100}},
            "(0,0,100,100)", true},
        {"after the collapse additions are ignored", {0, 0, 100, 100}, {{0, 0, 100, 100}, {5, 5, 6, 6}},
            "(0,0,100,100)", true},
    };
    for (const Case& c : cases) {
        FCRectSet set;
        // Set before anything is added, because each rectangle is clipped as it comes in.
        set.setBounds(FCRect(c.bounds.l, c.bounds.t, c.bounds.r, c.bounds.b));
        for (const R& r : c.added)
            set.add(FCRect(r.l, r.t, r.r, r.b));
        EXPECT_EQ(describe(set), c.held) << c.what;
        EXPECT_EQ(set.isBoundsCovered(), c.covered) << c.what;
    }
}

TEST(RectSet, TheUnionCountsEverythingAddedAndTheRecomputedBoundsOnlyWhatIsHeld)
{
    FCRectSet set;
    // The arguments are x, y, width and height, so this is (10,10,20,20).
    set.addRect(10, 10, 10, 10);
    set.addRect(50, 0, -10, 5);   // normalised: (40, 0, 50, 5)
    EXPECT_EQ(describe(set), "(10,10,20,20)(40,0,50,5)");
    // Nothing has been removed or merged yet, so the running union and the bounds recomputed from
    // the list agree.
    EXPECT_EQ(set.boundingRect(false), FCRect(10, 0, 50, 20));
    EXPECT_EQ(set.boundingRect(true), FCRect(10, 0, 50, 20));

    // The union is not taken back when a rectangle goes; recomputing sees the list alone.
    FCRectSet other;
    other.addRect(0, 0, 5, 5);
    // (0,0,5,5) overlaps neither held rectangle, so it is added as a third.
    set.addSet(other);
    EXPECT_EQ(set.count(), 3);
    set.clear();
    EXPECT_EQ(set.count(), 0);
    // Clearing resets the running union too, not just the list.
    EXPECT_TRUE(set.boundingRect(false).isEmpty());
    EXPECT_TRUE(set.boundingRect(true).isEmpty());
}

TEST(RectSet, ClearAndNewBoundsCollectAgainAfterTheCollapse)
{
    FCRectSet set;
    set.setBounds(FCRect(0, 0, 100, 100));
    set.add(FCRect(-5, -5, 200, 200));
    ASSERT_TRUE(set.isBoundsCovered());
    // The union holds the clipped rectangle, not the (-5,-5,200,200) that was passed in.
    EXPECT_EQ(set.boundingRect(false), FCRect(0, 0, 100, 100));

    // New bounds keep the held rectangle and collect again.
    set.setBounds(FCRect(0, 0, 200, 200));
    // The held (0,0,100,100) fills only a quarter of the new bounds. Were the set still marked
    // covered, the next addition would be ignored.
    EXPECT_FALSE(set.isBoundsCovered());
    set.add(FCRect(150, 150, 160, 160));
    EXPECT_EQ(describe(set), "(0,0,100,100)(150,150,160,160)");

    set.clear();
    set.add(FCRect(1, 1, 2, 2));
    EXPECT_EQ(describe(set), "(1,1,2,2)");
    // Clearing drops the rectangles but leaves the bounds in force for later additions.
    EXPECT_EQ(set.bounds(), FCRect(0, 0, 200, 200));
}

} // namespace
