// Register arrays as FCReg and FCStrReg save them, and a system-register file.

#include "tests/fuzz/SeedFolder.h"

#include "tests/support/StoredForms.h"

using testsupport::int32Bytes;
using testsupport::storedString;

int main(int argc, char** argv)
{
    const SeedFolder seeds(argc, argv);
    seeds.write("integers", storedString("FCReg") + int32Bytes(3) + int32Bytes(1) + int32Bytes(-2) + int32Bytes(0x7FFFFFFF));
    seeds.write("strings", storedString("FCStrReg") + int32Bytes(3) + storedString("\x95\x5C\x8E\xA6") + int32Bytes(0)
        + storedString("ascii"));
    seeds.write("system", storedString("FCReg") + int32Bytes(0));
    return 0;
}
