// The per-user settings file's lines in both dialects: every key and value lies inside the
// input, within one line.

#include "shell/forms/SettingsLines.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstring>

namespace {

bool holdsLineEnd(const char* text, size_t length)
{
    return std::memchr(text, '\r', length) != nullptr || std::memchr(text, '\n', length) != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    for (settingsLines::Dialect dialect : {settingsLines::telvane, settingsLines::zdk}) {
        for (const settingsLines::Entry& entry : settingsLines::read(text, size, dialect)) {
            fuzzcheck::require(fuzzcheck::inside(entry.key, entry.keyLength, data, size));
            fuzzcheck::require(fuzzcheck::inside(entry.value, entry.valueLength, data, size));
            fuzzcheck::require(!holdsLineEnd(entry.key, entry.keyLength) && !holdsLineEnd(entry.value, entry.valueLength));
        }
    }
    return 0;
}
