#pragma once
// 32-bit pixels between two inaccessible pages: a kernel that reads or writes one byte
// before the first row or after the last one ends the test program at once.

#include "support/GuardPages.h"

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
        m_total = (pages + 2) * kPage;
        m_base = guardpages::reserve(m_total);
        guardpages::forbid(m_base, kPage);
        guardpages::forbid(m_base + (pages + 1) * kPage, kPage);
        // The pixels end where the second guard begins.
        m_bits = m_base + (pages + 1) * kPage - m_bytes;
    }
    ~GuardedPixels() { guardpages::release(m_base, m_total); }
    GuardedPixels(const GuardedPixels&) = delete;
    GuardedPixels& operator=(const GuardedPixels&) = delete;

    uint8_t* bits() const { return m_bits; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    size_t bytes() const { return m_bytes; }

private:
    uint8_t* m_base;   // owned (guardpages::reserve)
    size_t m_total;    // bytes of m_base
    uint8_t* m_bits;   // into m_base
    size_t m_bytes;
    int m_width;
    int m_height;
};

} // namespace kerneltest
