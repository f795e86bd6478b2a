// The sound-effect table without its dialogs: the stored form read back and written, event
// names, candidate names and the mute bit.

#include "shell/settings/SystemSeTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives the stored form as a std::string, so that gtest compares and prints the characters.
std::string formatted(const SystemSeTable& table)
{
    FCString text;
    table.format(text);
    return text.text();
}

TEST(SystemSeTable, StoredFormTable)
{
    // An item is index, flags and id, and items are separated by ";". Each case is read over slots
    // 3 and 17, so a slot that the case does not mention must come out unchanged. Items come out
    // in index order, whatever order they were read in.
    const char* const saved = "3,1,12;17,0,40";
    const struct {
        const char* what;
        const char* stored;   // read over a table that holds `saved`
        const char* expected;
    } cases[] = {
        {"the saved form reads back", saved, saved},
        {"an empty value", "", saved},
        {"empty items", ";;", saved},
        {"indices 100 and -1", "100,1,7;-1,1,7", saved},
        {"fewer than three fields: the missing numbers are 0", "5;6,1;7,,", "3,1,12;5,0,0;6,1,0;7,0,0;17,0,40"},
        {"more than three fields: the rest is not read", "8,0,1,2", "3,1,12;8,0,1;17,0,40"},
        // Each field is read as numbers in text are: the number at its start, else 0.
        {"fields that are no numbers", "abc,1,2;9,x,2;10,1,2z;11,,3;1 2,0,3",
            "0,1,2;1,0,3;3,1,12;9,0,2;10,1,2;11,0,3;17,0,40"},
        {"0x and 0b, and 0x alone", "0x,0b101,0x1F;4,0xFF,12ab", "0,5,31;3,1,12;4,255,12;17,0,40"},
        {"blanks before a number, and before a notation", "17,0x3,41; 20 , 0b1 ,+9 ", "3,1,12;17,3,41;20,0,9"},
        {"a negative id frees its slot", "3,0,-1;12,0,0xFFFFFFFF", "17,0,40"},
        {"a \";\" after a lead byte belongs to its character", "20,1,\x81;21,0,9", "3,1,12;17,0,40;20,1,0"},
        {"repeated items: the last wins", "5,0,1;5,1,2", "3,1,12;5,1,2;17,0,40"},
        {"every flag bit is kept", "4,4294967295,7", "3,1,12;4,4294967295,7;17,0,40"},
    };
    for (const auto& c : cases) {
        SystemSeTable table;
        EXPECT_EQ("", formatted(table)) << c.what;   // no slot in use
        table.parse(FCString(saved));
        table.parse(FCString(c.stored));
        EXPECT_EQ(c.expected, formatted(table)) << c.what;
    }
}

TEST(SystemSeTable, EventNames)
{
    SystemSeTable table;
    table.m_slots[5].m_name = "使われない";   // the first 19 names are fixed
    table.m_slots[40].m_name = "独自の効果音";
    // Indices 19 to 29 fall back to a numbered system name and 30 to 99 to a numbered user name,
    // where slot 40 shows its own m_name instead. Outside 0 to 99 the name is empty.
    const struct {
        int index;
        const char* expected;
    } cases[] = {
        {0, "システム通知"},
        {5, "コンフィグ画面を開く"},
        {18, "オート：停止"},
        {19, "システム定義 19"},
        {25, "システム定義 25"},
        {29, "システム定義 29"},
        {30, "ユーザー定義 30"},
        {31, "ユーザー定義 31"},
        {40, "独自の効果音"},
        {99, "ユーザー定義 99"},
        {100, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        // The old text shows that eventName overwrites its output even for an index without a
        // slot.
        FCString name("stale");
        table.eventName(c.index, name);
        EXPECT_STREQ(c.expected, name.text()) << c.index;
    }
}

TEST(SystemSeTable, CandidateNamesAndTheMuteBit)
{
    SystemSeSlot slot;
    // Id 1 is entered twice, and the first entry gives the name.
    slot.m_candidates.add(FCIdString("最初", 1));
    slot.m_candidates.add(FCIdString("", 2));
    slot.m_candidates.add(FCIdString("二番目の1", 1));
    EXPECT_STREQ("最初", SystemSeTable::nameOfId(slot, 1));
    EXPECT_EQ(nullptr, SystemSeTable::nameOfId(slot, 2));   // an empty text
    EXPECT_EQ(nullptr, SystemSeTable::nameOfId(slot, 3));

    SystemSeTable table;
    // Muting is bit 0. The other bits set here, the top one included, must survive: 0x80000006
    // becomes 0x80000007 and goes back again.
    table.m_slots[4].m_flags = 0x80000006;
    table.setMuted(4, true);
    EXPECT_EQ(0x80000007u, table.m_slots[4].m_flags);
    table.setMuted(4, false);
    EXPECT_EQ(0x80000006u, table.m_slots[4].m_flags);
    // 100 and -1 lie just outside the slots, and the calls must simply return.
    table.setMuted(100, true);
    table.setMuted(-1, true);
    table.setAllMuted(true);
    for (int index = 0; index < SystemSeTable::slotCount; ++index)
        EXPECT_EQ(index == 4 ? 0x80000007u : 1u, table.m_slots[index].m_flags) << index;
    table.setAllMuted(false);
    EXPECT_EQ(0x80000006u, table.m_slots[4].m_flags);
    EXPECT_EQ(0u, table.m_slots[99].m_flags);
}

} // namespace
