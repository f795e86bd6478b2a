// The surfaces' serial forms after their tag, over any bytes: the header checks of both
// depths, then the form as the packed DIB the surface takes.
#include "core/Diagnostic.h"
#include "graphics/image/DibFormat.h"
#include "graphics/image/SerialForm.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (int bits : {8, 32}) {
        try {
            const size_t table = bits == 8 ? dib::kColorTableBytes : 0;
            const size_t bytes = serialform::formBytes(data, size, bits, table, size, "serial_form_fuzz");
            std::vector<uint8_t> form(data, data + bytes);
            serialform::normalise(form.data(), bits);
            dib::readPacked(form.data(), form.size(), "serial_form_fuzz");
        } catch (const Diagnostic&) {
        }
    }
    return 0;
}
