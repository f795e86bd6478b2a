/*
 * Wraps VirtualAlloc or mmap so that a caller can reserve read-write memory, forbid part of it and
 * release the whole.
 */
#pragma once
// Pages a test can make inaccessible, on Windows and on the host of the native build.

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#include "core/Win32.h"
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace guardpages {

#if defined(_WIN32)
inline size_t pageBytes()
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    return system.dwPageSize;
}
inline uint8_t* reserve(size_t bytes)
{
    return static_cast<uint8_t*>(VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
}
// Protection applies to whole pages, so the start and the length should both be multiples of
// pageBytes().
inline void forbid(uint8_t* first, size_t bytes)
{
    DWORD old = 0;
    VirtualProtect(first, bytes, PAGE_NOACCESS, &old);
}
// The size goes unused here, but munmap needs it, so callers pass the full reserved size.
inline void release(uint8_t* base, size_t) { VirtualFree(base, 0, MEM_RELEASE); }
#else
inline size_t pageBytes() { return size_t(sysconf(_SC_PAGESIZE)); }
inline uint8_t* reserve(size_t bytes)
{
    void* base = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED; this makes it null, as on Windows.
    return base == MAP_FAILED ? nullptr : static_cast<uint8_t*>(base);
}
inline void forbid(uint8_t* first, size_t bytes) { mprotect(first, bytes, PROT_NONE); }
inline void release(uint8_t* base, size_t bytes) { munmap(base, bytes); }
#endif

} // namespace guardpages
