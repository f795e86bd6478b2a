// Command lines as the game is started with them: switches with values, quoted paths with
// blanks and Shift-JIS names, unclosed quotes.

#include "tests/fuzz/SeedFolder.h"

int main(int argc, char** argv)
{
    const SeedFolder seeds(argc, argv);
    seeds.write("switches", "/E 1 /P 0x10 /U user");
    seeds.write("quoted", "a \"b c\" \"\" /U \"d:\\x y\"");
    seeds.write("shift-jis", "/C \"\x83\x51\x81\x5B\x83\x80\\\x95\x5C\" /u user");
    seeds.write("unclosed", "\"abc def\tghi");
    seeds.write("after-quote", "\"quoted\"x next /");
    return 0;
}
