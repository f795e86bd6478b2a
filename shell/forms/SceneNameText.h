#pragma once
// The scene the layout editor asks the game to jump to, as it puts it on the clipboard
// ("TelvaneSceneName"): the scene number, a comma, then the scene name (the rest of the
// text, commas included). A text without a comma is a number alone. Another program writes
// it. Pure code over (pointer, size).

#include <cstddef>

namespace sceneNameText {

struct Scene {
    int number = 0;
    size_t nameOffset = 0;   // the name lies in the text; empty when there is none
    size_t nameBytes = 0;
};

Scene read(const char* text, size_t size);

} // namespace sceneNameText
