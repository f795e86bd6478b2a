#pragma once
// 32-bit pixels between two inaccessible pages: a kernel that reads or writes one byte
// before the first row or after the last one ends the test program at once.

#include "core/Win32.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kerneltest {

class GuardedPixels {
public:
    static constexpr size_t kPage = 4096;

    // width x height pixels that end exactly at the upper guard; they start exactly at the
    // lower one when their byte count is a whole number of pages.
    GuardedPixels(int width, int height) : m_bytes(size_t(width) * height * 4), m_width(width), m_height(height)
    {
        const size_t pages = (m_bytes + kPage - 1) / kPage;
        m_base = static_cast<uint8_t*>(VirtualAlloc(nullptr, (pages + 2) * kPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old;
        VirtualProtect(m_base, kPage, PAGE_NOACCESS, &old);
        VirtualProtect(m_base + (pages + 1) * kPage, kPage, PAGE_NOACCESS, &old);
        // The pixels end where the second guard begins.
        m_bits = m_base + (pages + 1) * kPage - m_bytes;
    }
    ~GuardedPixels() { VirtualFree(m_base, 0, MEM_RELEASE); }
    GuardedPixels(const GuardedPixels&) = delete;
    GuardedPixels& operator=(const GuardedPixels&) = delete;

    uint8_t* bits() const { return m_bits; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    size_t bytes() const { return m_bytes; }

private:
    uint8_t* m_base;   // owned (VirtualAlloc)
    uint8_t* m_bits;   // into m_base
    size_t m_bytes;
    int m_width;
    int m_height;
};

} // namespace kerneltest
