// Per-user settings as the main frame writes them, and as players edit them: comments,
// blanks around "=", CR LF line ends, ideographic spaces, Shift-JIS values.

#include "tests/fuzz/SeedFolder.h"

int main(int argc, char** argv)
{
    const SeedFolder seeds(argc, argv);
    seeds.write("written", "defwin=1\nfExpl=32,0,0,0,0\nfMaxLaunch=0\nsh=600\nsw=800\nsx=10\nsy=20\n"
                           "systemSE=3,1,12;17,0,40\nwincnf1=1,0,0,0,800,600,0,0\n");
    seeds.write("edited", "; comment\r\n  sx = 10\r\nsx=20\r\n=x\r\na = b c\r\nk=v\tw\r\n   \r\n\x81\x40key=\x95\x5C\x8E\xA6\r\n");
    return 0;
}
