// Seeds for animation_frame_fuzz: frames of both depths and an empty one, their heads by the
// frame form's writer and their pictures by the DIB writer.
#include "engine/anim/AnimationFrameForm.h"
#include "tests/fuzz/SeedFolder.h"
#include "tests/fuzz/dib_seeds.h"

#include <cstring>

namespace {

std::vector<uint8_t> frame(int key, const char* pictureTag, const dibseeds::Shape* shape)
{
    uint8_t head[animframeform::kHeadBytes];
    animframeform::writeHead(key, head);
    std::vector<uint8_t> bytes(head, head + sizeof head);
    if (pictureTag == nullptr)
        return bytes;
    const uint32_t length = uint32_t(std::strlen(pictureTag) + 1);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(length >> (8 * i)));
    bytes.insert(bytes.end(), pictureTag, pictureTag + length);
    std::vector<uint8_t> form = dibseeds::packed(*shape);
    dib::writeInfoHeader(dib::normalised(dib::readInfoHeader(form.data()), shape->bits), form.data());
    bytes.insert(bytes.end(), form.begin(), form.end());
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    const dibseeds::Shape indexed{6, 3, 8, 256, dib::kRgb}, deep{4, 2, 32, 0, dib::kRgb};
    folder.write("keyed8", frame(7, "FCVSurface", &indexed));
    folder.write("opaque32", frame(-2, "FCVSurface24", &deep));
    folder.write("empty", frame(-3, nullptr, nullptr));
    return 0;
}
