// The watch list: ranges of indexes (counted past the largest int), the limit of watched
// registers, and the map handed to scenario code, whose entries stay where they are from
// the hold to the release however the viewer edits meanwhile, or until the hold runs out.

#include "shell/developer/RegisterWatchList.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// "index=description/value" of the viewer's entries.
std::string shown(const RegisterWatchList& list)
{
    std::string text;
    for (const FCIdStringMap::Entry& entry : list.entries())
        text += (text.empty() ? "" : " ") + std::to_string(entry.m_key) + "=" + entry.m_value.text() + "/"
            + std::to_string(list.valueOf(entry.m_key));
    return text;
}

TEST(RegisterWatchList, RangesWatchEveryIndexFromFirstToLast)
{
    struct Case {
        int first;
        int last;
        bool whole;
        int count;
        int lowest;
    };
    // clang-format off
    const Case cases[] = {
        {10, 12,                   true,  3,                           10},
        {12, 10,                   true,  0,                           0},   // a last below the first watches nothing
        {7, 7,                     true,  1,                           7},
        {INT_MAX - 1, INT_MAX,     true,  2,                           INT_MAX - 1},   // ends at the largest int
        {INT_MIN, INT_MIN + 1,     true,  2,                           INT_MIN},
        {0, INT_MAX,               false, RegisterWatchList::capacity, 0},   // stops at the limit
    };
    // clang-format on
    for (const Case& c : cases) {
        RegisterWatchList list;
        EXPECT_EQ(c.whole, list.watchRange(c.first, c.last, "r", 0)) << c.first << ".." << c.last;
        EXPECT_EQ(c.count, list.entries().count()) << c.first << ".." << c.last;
        if (c.count > 0) {
            EXPECT_EQ(c.lowest, list.entries().begin()->m_key);
        }
    }
}

TEST(RegisterWatchList, WatchedRegistersKeepTheirDescriptionAndValue)
{
    RegisterWatchList list;
    EXPECT_EQ(RegisterWatchList::watchAdded, list.watch(5, "hp", 0));
    EXPECT_EQ(RegisterWatchList::watchAdded, list.watch(6, nullptr, 0));
    list.hold(0)->find(5)->m_value.setId(40);
    list.release();
    EXPECT_EQ(RegisterWatchList::watchPresent, list.watch(5, "other", 0));
    EXPECT_EQ("5=hp/40 6=/0", shown(list));
    list.watchRange(7, 6 + RegisterWatchList::capacity, "", 0);
    EXPECT_EQ(RegisterWatchList::watchFull, list.watch(-1, "", 0));
    EXPECT_EQ(RegisterWatchList::watchPresent, list.watch(5, "", 0));
}

TEST(RegisterWatchList, TheHeldMapKeepsItsShapeUntilTheRelease)
{
    RegisterWatchList list;
    list.watchRange(1, 3, "r", 0);
    FCIdStringMap* map = list.hold(100);
    const FCIdStringMap::Entry* block = map->begin();

    // The viewer removes, adds and clears while scenario code writes the values.
    list.unwatch(2, 150);
    list.watch(9, "new", 160);
    for (FCIdStringMap::Entry& entry : *map)
        entry.m_value.setId(entry.m_key * 10);
    EXPECT_EQ(3, map->count());
    EXPECT_EQ(block, map->begin());
    EXPECT_EQ("1=r/10 3=r/30 9=new/0", shown(list));

    list.release();
    EXPECT_EQ(3, map->count());
    EXPECT_EQ(nullptr, map->find(2));
    EXPECT_EQ(30, map->find(3)->m_value.id());
    EXPECT_EQ("1=r/10 3=r/30 9=new/0", shown(list));

    // Not held: the edits reach the map at once.
    list.clear(200);
    EXPECT_TRUE(map->isEmpty());
}

TEST(RegisterWatchList, AHoldThatIsNeverReleasedRunsOut)
{
    RegisterWatchList list;
    list.watch(1, "a", 0);
    const DWORD start = 0xFFFFFF00;   // the tick count wraps meanwhile
    FCIdStringMap* map = list.hold(start);
    list.hold(start + 10);   // a second hold does not lengthen the first
    list.watch(2, "b", start + RegisterWatchList::holdTimeoutMs - 1);
    EXPECT_EQ(1, map->count());
    EXPECT_TRUE(list.isHeld());
    list.watch(3, "c", start + RegisterWatchList::holdTimeoutMs);
    EXPECT_FALSE(list.isHeld());
    EXPECT_EQ(3, map->count());

    // A hold that ran out is released at the next one.
    list.hold(start + 5000);
    list.unwatch(1, start + 5001);
    EXPECT_EQ(3, map->count());
    EXPECT_EQ(map, list.hold(start + 5000 + RegisterWatchList::holdTimeoutMs));
    EXPECT_EQ(2, map->count());
}

}   // namespace
