// Seeds for serial_form_fuzz: the forms of an 8-bit and a 32-bit surface after their tags.
#include "tests/fuzz/dib_seeds.h"

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    int n = 0;
    for (const dibseeds::Shape& shape : {dibseeds::Shape{13, 3, 8, 256, dib::kRgb}, dibseeds::Shape{5, 2, 32, 0, dib::kRgb}}) {
        std::vector<uint8_t> form = dibseeds::packed(shape);
        dib::writeInfoHeader(dib::normalised(dib::readInfoHeader(form.data()), shape.bits), form.data());
        dibseeds::write(std::string(argv[1]) + "/seed" + std::to_string(n++), form);
    }
    return 0;
}
