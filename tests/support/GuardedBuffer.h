#pragma once
// Bytes placed so that they end exactly where a page the process may not touch begins: a
// reader that looks one byte past them faults instead of reading leftovers.

#include "core/Win32.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class GuardedBuffer {
public:
    GuardedBuffer(const void* data, size_t size) : m_size(size)
    {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        const size_t page = system.dwPageSize;
        m_pages = (size + page - 1) / page * page;
        m_base = static_cast<uint8_t*>(VirtualAlloc(nullptr, m_pages + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        VirtualProtect(m_base + m_pages, page, PAGE_NOACCESS, &old);
        if (size > 0)
            std::memcpy(begin(), data, size);
    }
    explicit GuardedBuffer(const std::vector<uint8_t>& bytes) : GuardedBuffer(bytes.data(), bytes.size()) {}
    ~GuardedBuffer() { VirtualFree(m_base, 0, MEM_RELEASE); }
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    uint8_t* begin() const { return m_base + m_pages - m_size; }
    size_t size() const { return m_size; }

private:
    uint8_t* m_base;   // owned reservation: the pages, then the guard page
    size_t m_pages;    // bytes before the guard page
    size_t m_size;
};
