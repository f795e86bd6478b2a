// FCOrderedMap: keys kept ascending whatever the order of insertion, entries already there
// left alone, erasing, growing, and the exchange and copy of blocks; every value it makes is
// destroyed again.

#include "core/containers/FCOrderedMap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A value that counts the live copies.
struct Tracked {
    // Both constructors count up and the destructor counts down, while assignment makes no object
    // and so leaves the count alone. At any moment s_live is the number of existing objects,
    // temporaries included.
    explicit Tracked(int tag) : m_tag(tag) { ++s_live; }
    Tracked(const Tracked& other) : m_tag(other.m_tag) { ++s_live; }
    Tracked& operator=(const Tracked& other) = default;
    ~Tracked() { --s_live; }

    int m_tag;
    static int s_live;
};
int Tracked::s_live = 0;

// Joins the entries in iteration order, so one comparison covers order, keys and values together;
// an empty map gives an empty string.
std::string described(const FCOrderedMap<Tracked>& map)
{
    std::string text;
    for (const auto& entry : map)
        text += (text.empty() ? "" : " ") + std::to_string(entry.m_key) + "=" + std::to_string(entry.m_value.m_tag);
    return text;
}

TEST(FCOrderedMap, KeysStayAscendingAndPresentEntriesStay)
{
    {
        FCOrderedMap<Tracked> map;
        struct Step {
            int key;
            int tag;
            bool inserted;
        };
        // The fourth step repeats key 5 with tag 51. The text expected after the loop still has
        // 5=50, because insert keeps the value already there.
        const Step steps[] = {{5, 50, true}, {-2, 20, true}, {9, 90, true}, {5, 51, false}, {0, 0, true},
            {7, 70, true}};
        for (const Step& step : steps) {
            // Starts as the opposite of what is expected, so the check below fails if insert
            // leaves the flag unwritten.
            bool inserted = !step.inserted;
            FCOrderedMap<Tracked>::Entry* entry = map.insert(step.key, Tracked(step.tag), &inserted);
            EXPECT_EQ(step.inserted, inserted) << step.key;
            EXPECT_EQ(step.key, entry->m_key);
        }
        EXPECT_EQ("-2=20 0=0 5=50 7=70 9=90", described(map));
        EXPECT_EQ(50, map.find(5)->m_value.m_tag);
        EXPECT_EQ(nullptr, map.find(6));

        EXPECT_TRUE(map.erase(0));
        EXPECT_FALSE(map.erase(0));
        EXPECT_TRUE(map.erase(9));   // the last
        EXPECT_EQ("-2=20 5=50 7=70", described(map));
        // The temporaries handed to insert die with their statements, and the erased values must
        // be gone too: five entries less two leaves three.
        EXPECT_EQ(3, Tracked::s_live);

        // Growing keeps every entry, inserted before the others each time.
        for (int key = -3; key > -103; --key)
            map.insert(key, Tracked(key));
        // Three entries were left, and the loop adds the hundred keys from -3 down to -102.
        EXPECT_EQ(103, map.count());
        EXPECT_EQ(-102, map.begin()->m_key);
        EXPECT_EQ(7, (map.end() - 1)->m_key);
        EXPECT_EQ(103, Tracked::s_live);
    }
    EXPECT_EQ(0, Tracked::s_live);
}

TEST(FCOrderedMap, SwapExchangesBlocksAndAssignCopies)
{
    {
        FCOrderedMap<Tracked> shown;
        FCOrderedMap<Tracked> other;
        shown.insert(1, Tracked(10));
        other.insert(2, Tracked(20));
        other.insert(3, Tracked(30));
        // Remembering the address shows that swap hands over the storage itself and does not copy
        // the entries.
        const FCOrderedMap<Tracked>::Entry* otherBlock = other.begin();
        shown.swap(other);
        EXPECT_EQ(otherBlock, shown.begin());
        EXPECT_EQ("2=20 3=30", described(shown));
        EXPECT_EQ("1=10", described(other));

        other.assign(shown);
        EXPECT_EQ("2=20 3=30", described(other));
        EXPECT_NE(shown.begin(), other.begin());
        // Assigning a map to itself must not empty it before the copy is read.
        other.assign(other);
        EXPECT_EQ(2, other.count());
        other.clear();
        EXPECT_TRUE(other.isEmpty());
        EXPECT_EQ(nullptr, other.begin());
        // Clearing released the two copies in this map; the two in the other one stay.
        EXPECT_EQ(2, Tracked::s_live);
    }
    EXPECT_EQ(0, Tracked::s_live);
}

}   // namespace
