// Register lists as the viewer saves them, and damaged ones.

#include "shell/forms/RegisterListForm.h"

#include "tests/fuzz/SeedFolder.h"

#include <climits>
#include <string>

// Writes one list built by registerListForm::appendLine from pairs of index and description, then
// two lists spelled out by hand.
int main(int argc, char** argv)
{
    const SeedFolder seeds(argc, argv);
    std::string saved;
    const struct {
        int index;
        const char* description;
    } entries[] = {{INT_MIN, "min"}, {0, ""}, {5, "hp"}, {16, "mp,max"}, {200, "\x83\x8c\x83\x57\x83\x58\x83\x5e"},
        {INT_MAX, "max"}};
    for (const auto& entry : entries)
        registerListForm::appendLine(saved, entry.index, entry.description, std::string(entry.description).size());
    seeds.write("saved", saved);
    seeds.write("edited", ";comment\r\n\r\n  5,hp\r0x10,mp,max\n0b101,,bits\n\t-3\n7");
    // 0x80000000 is one past INT_MAX, 99999999999 needs more than 32 bits, and \x82 is a Shift-JIS
    // lead byte whose line ends before a trail byte.
    seeds.write("damaged", "abc,x\n99999999999,x\n0x80000000,y\n5x,z\n6,\x01\n7,\x82\n0X10,w\n0x,v\n");
    return 0;
}
