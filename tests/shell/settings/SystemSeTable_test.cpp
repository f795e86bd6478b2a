#include "shell/settings/SystemSeTable.h"

#include <gtest/gtest.h>

TEST(SystemSeTable, StoredFormRoundTrip)
{
    SystemSeTable table;
    FCString text;
    table.format(text);
    EXPECT_STREQ("", text.text());   // no slot in use

    table.parse(FCString("3,1,12;17,0,40"));
    table.format(text);
    EXPECT_STREQ("3,1,12;17,0,40", text.text());

    // Empty items are skipped, missing fields read as 0, indices outside 0 to 99 are ignored,
    // and slots not mentioned keep their values.
    table.parse(FCString(";;5;100,1,7;-1,1,7;17,0x3,41;"));
    table.format(text);
    EXPECT_STREQ("3,1,12;5,0,0;17,3,41", text.text());

    // Items are cut by whole characters: a ";" after a lead byte belongs to its character.
    table.parse(FCString("20,1,\x81;21,0,9"));
    table.format(text);
    EXPECT_STREQ("3,1,12;5,0,0;17,3,41;20,1,0", text.text());
}
