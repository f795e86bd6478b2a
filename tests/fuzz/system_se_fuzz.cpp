// The system sound-effect table's stored form ("systemSE").

#include "shell/forms/SystemSeForm.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<SystemSeItem> items = readSystemSeItems(reinterpret_cast<const char*>(data), size);
    fuzzcheck::require(items.size() <= (size + 1) / 2);   // an item takes a byte, and a ";" parts two
    // Each item, written as the table writes its slots, reads back as it was.
    for (const SystemSeItem& item : items) {
        char text[40];
        const int length = std::snprintf(text, sizeof text, "%d,%u,%d", item.index, static_cast<unsigned>(item.flags),
            item.soundId);
        const std::vector<SystemSeItem> again = readSystemSeItems(text, static_cast<size_t>(length));
        fuzzcheck::require(again.size() == 1 && again[0].index == item.index && again[0].flags == item.flags
            && again[0].soundId == item.soundId);
    }
    return 0;
}
