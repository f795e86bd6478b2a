#pragma once
// Reads a block of outside bytes (a mapped file, a resource, a clipboard block) front to
// back, little-endian, never past its end. Every reader of file formats goes through this
// one, so no decoder counts bytes by hand. A read that would pass the end throws
// CannotReadException naming the reader and the offset, and moves nothing.
// No Windows header: pure code.

#include "core/Diagnostic.h"

#include <cstddef>
#include <cstdint>
#include <string>

class ByteReader {
public:
    // readerName is the exception's context ("Class - method"); borrowed, a literal.
    ByteReader(const void* data, size_t size, const char* readerName)
        : m_data(static_cast<const uint8_t*>(data))
        , m_size(data != nullptr ? size : 0)
        , m_offset(0)
        , m_readerName(readerName)
    {
    }

    uint8_t u8() { return *take(1); }

    uint16_t u16le()
    {
        const uint8_t* p = take(2);
        return static_cast<uint16_t>(p[0] | p[1] << 8);
    }

    uint32_t u32le()
    {
        const uint8_t* p = take(4);
        return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    }

    int32_t i32le() { return static_cast<int32_t>(u32le()); }

    // The next count bytes, in place (valid while the block is).
    const uint8_t* bytes(size_t count) { return take(count); }

    void skip(size_t count) { take(count); }

    // Goes to an absolute offset within the block (the end itself included).
    void seek(size_t offset)
    {
        if (offset > m_size)
            fail(offset - m_offset);
        m_offset = offset;
    }

    size_t remaining() const { return m_size - m_offset; }
    size_t offset() const { return m_offset; }
    size_t size() const { return m_size; }
    bool atEnd() const { return m_offset == m_size; }

    // Throws the reader's failure for a fault that is not a short read (a bad count, a
    // bad field): the message names the fault and the current offset.
    [[noreturn]] void refuse(const char* fault) const
    {
        // Built whole, so that no text is cut inside a character.
        std::string text = fault != nullptr ? fault : "";
        text += "（" + std::to_string(m_offset) + " バイト目）";
        throw CannotReadException(m_readerName, text.c_str());
    }

private:
    const uint8_t* take(size_t count)
    {
        if (count > m_size - m_offset)
            fail(count);
        const uint8_t* p = m_data + m_offset;
        m_offset += count;
        return p;
    }

    [[noreturn]] void fail(size_t wanted) const
    {
        std::string text = "データが途中で終わっています（" + std::to_string(m_offset) + " バイト目から "
            + std::to_string(wanted) + " バイト、残り " + std::to_string(m_size - m_offset) + " バイト）";
        throw CannotReadException(m_readerName, text.c_str());
    }

    const uint8_t* m_data;      // borrowed block
    size_t m_size;              // bytes in the block
    size_t m_offset;            // next byte to read
    const char* m_readerName;   // borrowed literal: the failure's context
};
