// The serial form of an animation frame over any bytes, as FCAnimationSurfaceContainer::load
// walks it: its head, then the picture's form after its tag as the surface of that depth
// reads it, to the packed DIB the surface is given, which holds the picture its header gives.
#include "core/Diagnostic.h"
#include "engine/anim/AnimationFrameForm.h"
#include "graphics/image/DibFormat.h"
#include "graphics/image/SerialForm.h"
#include "tests/fuzz/PictureChecks.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const animframeform::FrameHead head = animframeform::readHead(data, size, "animation_frame_fuzz");
        if (!head.tagged || head.pictureKind == animframeform::pictureNone)
            return 0;
        fuzzcheck::require(head.pictureOffset == animframeform::kHeadBytes);
        const bool deep = head.pictureKind == animframeform::picture32;
        const size_t tagBytes = deep ? 4 + 13 : 4 + 11;
        const size_t at = head.pictureOffset + tagBytes;
        fuzzcheck::require(at <= size);
        const int bits = deep ? 32 : 8;
        const size_t table = deep ? 0 : dib::kColorTableBytes;
        const size_t bytes = serialform::formBytes(data + at, size - at, bits, table, size - at, "animation_frame_fuzz");
        fuzzcheck::require(bytes <= size - at);
        const dib::InfoHeader stored = dib::readInfoHeader(data + at);
        std::vector<uint8_t> form(data + at, data + at + bytes);
        const dib::PackedDib dib = serialform::take(form.data(), form.size(), bits, "animation_frame_fuzz");
        fuzzcheck::require(dib.rowsOffset == dib::kInfoHeaderBytes + table);
        picturecheck::requireDib(form.data(), form.size(), stored.width, stored.height, bits);
    } catch (const Diagnostic&) {
    }
    return 0;
}
