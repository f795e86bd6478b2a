// The serial form of an animation frame over any bytes: its head, and the picture's form
// after it as the surface of that depth reads it.
#include "core/Diagnostic.h"
#include "engine/anim/AnimationFrameForm.h"
#include "graphics/image/DibFormat.h"
#include "graphics/image/SerialForm.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>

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
        const size_t bytes = serialform::formBytes(data + at, size - at, deep ? 32 : 8, deep ? 0 : dib::kColorTableBytes,
            size - at, "animation_frame_fuzz");
        fuzzcheck::require(bytes <= size - at);
    } catch (const Diagnostic&) {
    }
    return 0;
}
