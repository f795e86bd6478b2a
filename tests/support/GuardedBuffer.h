#pragma once
// Bytes placed so that they end exactly where a page the process may not touch begins: a
// reader that looks one byte past them faults instead of reading leftovers.

#include "support/GuardPages.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class GuardedBuffer {
public:
    GuardedBuffer(const void* data, size_t size) : m_size(size)
    {
        const size_t page = guardpages::pageBytes();
        m_pages = (size + page - 1) / page * page;
        m_base = guardpages::reserve(m_pages + page);
        guardpages::forbid(m_base + m_pages, page);
        if (size > 0)
            std::memcpy(begin(), data, size);
    }
    explicit GuardedBuffer(const std::vector<uint8_t>& bytes) : GuardedBuffer(bytes.data(), bytes.size()) {}
    ~GuardedBuffer() { guardpages::release(m_base, m_pages + guardpages::pageBytes()); }
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    uint8_t* begin() const { return m_base + m_pages - m_size; }
    size_t size() const { return m_size; }

private:
    uint8_t* m_base;   // owned reservation: the pages, then the guard page
    size_t m_pages;    // bytes before the guard page
    size_t m_size;
};
