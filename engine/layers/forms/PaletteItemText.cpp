/*
 * Splits a comma-separated item into three numbers and a name, which is given as a place in the
 * caller's text and not copied.
 */
#include "engine/layers/forms/PaletteItemText.h"

#include "core/forms/TextFields.h"
#include "core/forms/TextNumber.h"

namespace paletteItemText {

bool read(const char* text, size_t size, Item& out)
{
    textFields::Field fields[4];
    // Tested before out is touched, so a failed read leaves it as it was.
    if (textFields::split(text, size, fields, 4, ",", true, true, nullptr).count < 4)
        return false;
    out.id = textNumber::toUnsigned(text + fields[0].offset, fields[0].bytes);
    out.x = textNumber::toInt(text + fields[1].offset, fields[1].bytes);
    out.y = textNumber::toInt(text + fields[2].offset, fields[2].bytes);
    out.nameOffset = fields[3].offset;
    out.nameBytes = fields[3].bytes;
    return true;
}

} // namespace paletteItemText
