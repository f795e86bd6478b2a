// The surfaces' serial forms after their tag, over any bytes: the header checks of both
// depths, then the form as the packed DIB the surface takes: a form the checks pass is a DIB
// of the picture its header gives, its table and rows filling the form.
#include "core/Diagnostic.h"
#include "graphics/image/DibFormat.h"
#include "graphics/image/SerialForm.h"
#include "tests/fuzz/PictureChecks.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (int bits : {8, 32}) {
        const size_t table = bits == 8 ? dib::kColorTableBytes : 0;
        size_t bytes = 0;
        try {
            bytes = serialform::formBytes(data, size, bits, table, size, "serial_form_fuzz");
        } catch (const Diagnostic&) {
            continue;
        }
        try {
            fuzzcheck::require(bytes <= size);
            const dib::InfoHeader stored = dib::readInfoHeader(data);
            std::vector<uint8_t> form(data, data + bytes);
            serialform::take(form.data(), form.size(), bits, "serial_form_fuzz");
            const dib::PackedDib dib = picturecheck::requireDib(form.data(), form.size(), stored.width, stored.height, bits);
            fuzzcheck::require(dib.rowsOffset == dib::kInfoHeaderBytes + table);
            fuzzcheck::require(dib.rowsOffset + size_t(dib.rowsBytes) == bytes);
        } catch (const Diagnostic&) {
            fuzzcheck::require(false);
        }
    }
    return 0;
}
