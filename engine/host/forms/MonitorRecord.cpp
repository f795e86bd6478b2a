/*
 * Splits a monitor's record into a register index and a text length, without copying the text.
 */
#include "engine/host/forms/MonitorRecord.h"

#include "core/forms/BlockText.h"

namespace monitorRecord {

StringSet readStringSet(uint64_t kind, const char* data, size_t size)
{
    StringSet set;
    set.index = static_cast<int>(kind & indexMask);
    set.textBytes = blockText::length(data, size);
    return set;
}

} // namespace monitorRecord
