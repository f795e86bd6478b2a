// Seeds for serial_form_fuzz: the forms of an 8-bit and a 32-bit surface after their tags.
#include "tests/fuzz/SeedFolder.h"
#include "tests/fuzz/dib_seeds.h"

#include <string>

int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    int n = 0;
    for (const dibseeds::Shape& shape : {dibseeds::Shape{13, 3, 8, 256, dib::kRgb}, dibseeds::Shape{5, 2, 32, 0, dib::kRgb}}) {
        std::vector<uint8_t> form = dibseeds::packed(shape);
        dib::writeInfoHeader(dib::normalised(dib::readInfoHeader(form.data()), shape.bits), form.data());
        folder.write("seed" + std::to_string(n++), form);
    }
    return 0;
}
