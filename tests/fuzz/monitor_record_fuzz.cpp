// A WM_COPYDATA record from the register monitor, another program: the first four bytes are
// dwData as the 32-bit game receives it, the rest the record's data. The string register
// it names is in 24 bits, its text lies in the data without a zero or a cut character, and
// the record the game sends of that register reads back the same.

#include "core/forms/CodePage932.h"
#include "engine/host/forms/MonitorRecord.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    uint32_t kind = 0;
    std::memcpy(&kind, data, 4);
    const char* record = reinterpret_cast<const char*>(data + 4);
    const size_t recordBytes = size - 4;
    const monitorRecord::StringSet set = monitorRecord::readStringSet(kind, record, recordBytes);
    fuzzcheck::require(set.index >= 0 && static_cast<uint32_t>(set.index) <= monitorRecord::indexMask);
    fuzzcheck::require(set.textBytes <= recordBytes && std::memchr(record, 0, set.textBytes) == nullptr);
    const char* p = record;
    while (p < record + set.textBytes)
        p = cp932::next(p, record + set.textBytes);
    fuzzcheck::require(p == record + set.textBytes);

    // The game's kind-3 record of the register: the text and its zero.
    const std::string sent = std::string(record, set.textBytes) + '\0';
    const monitorRecord::StringSet again = monitorRecord::readStringSet(
        monitorRecord::kindString + static_cast<uint32_t>(set.index), sent.data(), sent.size());
    fuzzcheck::require(again.index == set.index && again.textBytes == set.textBytes);
    return 0;
}
