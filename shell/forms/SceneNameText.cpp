/*
 * Splits the text into at most two fields and returns the name as an offset and length, so the
 * caller needs the same text to read it.
 */
#include "shell/forms/SceneNameText.h"

#include "core/forms/TextFields.h"
#include "core/forms/TextNumber.h"

namespace sceneNameText {

Scene read(const char* text, size_t size)
{
    textFields::Field fields[2];
    textFields::split(text, size, fields, 2, ",", true, true, nullptr);
    Scene scene;
    scene.number = textNumber::toInt(text + fields[0].offset, fields[0].bytes);
    scene.nameOffset = fields[1].offset;
    scene.nameBytes = fields[1].bytes;
    return scene;
}

} // namespace sceneNameText
