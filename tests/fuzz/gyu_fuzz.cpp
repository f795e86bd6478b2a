// The GYU reader over any bytes: the header, the parts, the colour picture with the file's
// key and without exchanges, and the alpha plane.
#include "core/Diagnostic.h"
#include "graphics/image/GyuFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The packed plane is unscrambled in place while it is decoded.
    std::vector<uint8_t> file(data, data + size);
    static UxStaticRandom random;
    try {
        const gyu::Image image = gyu::parse(file.data(), file.size());
        for (int32_t key : {0, gyu::kNotScrambled}) {
            try {
                gyu::checkPicture(image.header);
                // The reader allows planes up to 2 GB; the target keeps to what a fuzzer may allocate.
                if (gyu::colorDibBytes(image.header) > (64u << 20))
                    break;
                std::vector<uint8_t> out(gyu::colorDibBytes(image.header));
                gyu::decodeColor(image, key, random, out.data());
            } catch (const Diagnostic&) {
            }
        }
        if (image.alpha != nullptr) {
            gyu::checkSides(image.header);
            if (gyu::alphaDibBytes(image.header) <= (64u << 20)) {
                std::vector<uint8_t> out(gyu::alphaDibBytes(image.header));
                gyu::decodeAlpha(image, out.data());
            }
        }
    } catch (const Diagnostic&) {
    }
    return 0;
}
