// The register arrays' stored form, at any position of a save file and alone in the
// system-register file: an integer array or a string array, or another tag that leaves the
// reader where it was.

#include "core/forms/RegisterArrayForm.h"

#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteReader reader(data, size, "register array");
    try {
        if (registerArrayForm::takeTag(reader, "FCReg")) {
            const std::vector<int32_t> values = registerArrayForm::readIntegers(reader);
            fuzzcheck::require(values.size() * 4 <= size);
            return 0;
        }
        fuzzcheck::require(reader.offset() == 0);
        if (registerArrayForm::takeTag(reader, "FCStrReg")) {
            for (const serialString::Text& text : registerArrayForm::readTexts(reader))
                fuzzcheck::require(text.length == 0 || fuzzcheck::inside(text.text, text.length + 1, data, size));
            return 0;
        }
        fuzzcheck::require(reader.offset() == 0);
    } catch (const Diagnostic&) {
    }
    return 0;
}
