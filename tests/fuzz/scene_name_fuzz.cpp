// What the main frame takes from the clipboard format "TelvaneSceneName", which the layout
// editor writes: the block's text, then the scene number and name in it. The name lies in
// the text, and a scene written back in the editor's form reads the same.

#include "core/forms/BlockText.h"
#include "shell/forms/SceneNameText.h"

#include "tests/fuzz/FuzzCheck.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* block = reinterpret_cast<const char*>(data);
    const std::string text(block, blockText::length(block, size));
    const sceneNameText::Scene scene = sceneNameText::read(text.data(), text.size());
    fuzzcheck::require(scene.nameOffset + scene.nameBytes <= text.size());
    if (scene.nameBytes != 0)
        fuzzcheck::require(scene.nameOffset + scene.nameBytes == text.size());
    const std::string name = text.substr(scene.nameOffset, scene.nameBytes);
    const std::string written = std::to_string(scene.number) + "," + name;
    const sceneNameText::Scene again = sceneNameText::read(written.data(), written.size());
    fuzzcheck::require(again.number == scene.number);
    fuzzcheck::require(written.substr(again.nameOffset, again.nameBytes) == name);
    return 0;
}
