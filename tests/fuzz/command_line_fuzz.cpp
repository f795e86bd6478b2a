// The command-line tokeniser on any bytes: every token lies inside the line, and nothing is
// read past its first zero byte.

#include "core/forms/CommandLineTokens.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const void* zero = std::memchr(data, 0, size);
    const size_t lineBytes = zero != nullptr ? static_cast<const uint8_t*>(zero) - data : size;
    for (const CommandLineToken& token : splitCommandLine(text, size))
        fuzzcheck::require(fuzzcheck::inside(token.text, token.length, data, lineBytes));
    return 0;
}
