// What a layer viewport takes from the clipboard format "CgPaletteLocalText", which the
// layout tools write: the block's text, then the palette item in it. The text never cuts a
// character; an item's name lies in it, and an item written back in the tools' form reads
// the same.

#include "core/forms/BlockText.h"
#include "core/forms/CodePage932.h"
#include "engine/layers/forms/PaletteItemText.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* block = reinterpret_cast<const char*>(data);
    const size_t length = blockText::length(block, size);
    fuzzcheck::require(length <= size && std::memchr(block, 0, length) == nullptr);
    const char* p = block;
    while (p < block + length)
        p = cp932::next(p, block + length);
    fuzzcheck::require(p == block + length);

    // The code text is the whole text; a palette item is read from it.
    const std::string text(block, length);
    paletteItemText::Item item;
    if (!paletteItemText::read(text.data(), text.size(), item))
        return 0;
    fuzzcheck::require(item.nameOffset + item.nameBytes == text.size());
    const std::string name = text.substr(item.nameOffset, item.nameBytes);
    const std::string written =
        std::to_string(item.id) + "," + std::to_string(item.x) + "," + std::to_string(item.y) + "," + name;
    paletteItemText::Item again;
    fuzzcheck::require(paletteItemText::read(written.data(), written.size(), again));
    fuzzcheck::require(again.id == item.id && again.x == item.x && again.y == item.y);
    fuzzcheck::require(written.substr(again.nameOffset, again.nameBytes) == name);
    return 0;
}
