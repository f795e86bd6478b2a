// Stored texts one after another, as type tags, string registers and the surfaces' serial
// forms hold them: each text read lies inside the input and ends at its stored zero.

#include "core/forms/SerialString.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteReader reader(data, size, "serial string");
    try {
        while (!reader.atEnd()) {
            const serialString::Text text = serialString::read(reader);
            if (text.length == 0)
                continue;
            fuzzcheck::require(fuzzcheck::inside(text.text, text.length + 1, data, size));
            fuzzcheck::require(std::memchr(text.text, 0, text.length) == nullptr && text.text[text.length] == '\0');
        }
    } catch (const Diagnostic&) {
    }
    return 0;
}
