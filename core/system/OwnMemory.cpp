/*
 * Asks VirtualQuery about an address before it is dereferenced. The other checks rest on
 * regionEnd: a range passes when it ends no later than the region that holds its start, so one
 * that runs on into a neighbouring region fails even if that region is readable too.
 */
#include "core/system/OwnMemory.h"

namespace {

const DWORD writableMemory = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
const DWORD readableMemory = writableMemory | PAGE_READONLY | PAGE_EXECUTE_READ;

bool fitsIn(const void* address, size_t bytes, DWORD protections)
{
    const char* end = ownMemory::regionEnd(address, protections);
    return end != nullptr && static_cast<size_t>(end - static_cast<const char*>(address)) >= bytes;
}

} // namespace

namespace ownMemory {

const char* regionEnd(const void* address, DWORD protections)
{
    MEMORY_BASIC_INFORMATION region = {};
    if (address == nullptr || VirtualQuery(address, &region, sizeof region) != sizeof region
        || region.State != MEM_COMMIT || (region.Protect & protections) == 0
        || (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0)
        return nullptr;
    // RegionSize counts from the page-aligned BaseAddress, not from address: for 0x12345 in a
    // region of 0x2000 bytes based at 0x12000 the end is 0x14000.
    return static_cast<const char*>(region.BaseAddress) + region.RegionSize;
}

bool isReadable(const void* address, size_t bytes)
{
    return fitsIn(address, bytes, readableMemory);
}

bool isWritable(const void* address, size_t bytes)
{
    return fitsIn(address, bytes, writableMemory);
}

bool readText(const void* address, int limit, FCString& out)
{
    const char* text = static_cast<const char*>(address);
    const char* end = regionEnd(text, readableMemory);
    if (end == nullptr)
        return false;
    // The zero must lie within limit bytes: with a limit of 4, "abc" passes and "abcd" fails.
    // Nothing is stored before the zero is found.
    for (const char* c = text; c < end && c - text < limit; ++c) {
        if (*c == '\0') {
            out = text;
            return true;
        }
    }
    return false;
}

bool readString(const FCString& string, int limit, FCString& out)
{
    // The object is checked before rep() reads its pointer, and the representation before m_text
    // is read from it.
    if (!isReadable(&string, sizeof string))
        return false;
    const FCStringRep* rep = string.rep();
    return isReadable(rep, sizeof(FCStringRep)) && readText(rep->m_text, limit, out);
}

} // namespace ownMemory
