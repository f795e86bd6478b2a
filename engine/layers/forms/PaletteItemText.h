#pragma once
// A palette item that the layout tools put on the clipboard ("CgPaletteLocalText") for a
// layer viewport to take: "id,x,y,name", the id an unsigned number (with "0x" and "0b"
// notations), x and y integers (a point on the screen), and the name the rest of the text,
// commas included. Another program writes it. Pure code over (pointer, size).

#include <cstddef>
#include <cstdint>

namespace paletteItemText {

struct Item {
    uint32_t id = 0;
    int x = 0;
    int y = 0;
    size_t nameOffset = 0;   // the name lies in the text
    size_t nameBytes = 0;
};

// False for a text of fewer than four fields, which is no item.
bool read(const char* text, size_t size, Item& out);

} // namespace paletteItemText
