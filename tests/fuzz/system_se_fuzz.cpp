// The system sound-effect table's stored form ("systemSE").

#include "shell/forms/SystemSeForm.h"

#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<SystemSeItem> items = readSystemSeItems(reinterpret_cast<const char*>(data), size);
    fuzzcheck::require(items.size() <= size / 6 + 1);   // every item takes five bytes and a ";"
    for (const SystemSeItem& item : items)
        fuzzcheck::require(item.soundId >= 0);
    return 0;
}
