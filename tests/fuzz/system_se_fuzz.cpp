// The system sound-effect table's stored form ("systemSE").

#include "shell/forms/SystemSeForm.h"

#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<SystemSeItem> items = readSystemSeItems(reinterpret_cast<const char*>(data), size);
    fuzzcheck::require(items.size() <= size / 2 + 1);   // every item takes a byte and a ";"
    return 0;
}
