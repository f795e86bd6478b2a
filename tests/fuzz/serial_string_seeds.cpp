// Stored texts as FCString writes them: empty, ASCII, Shift-JIS with trail bytes of 0x5C.

#include "tests/fuzz/SeedFolder.h"

#include "tests/support/StoredForms.h"

using testsupport::int32Bytes;
using testsupport::storedString;

int main(int argc, char** argv)
{
    const SeedFolder seeds(argc, argv);
    seeds.write("texts", storedString("FCReg") + storedString("") + storedString("\x95\x5C\x8E\xA6\\\x94\x5C\x97\xCD"));
    seeds.write("empty-count", int32Bytes(0) + storedString("after"));
    return 0;
}
