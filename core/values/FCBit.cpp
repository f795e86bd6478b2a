/*
 * Holds the bits in one zero-filled heap block, which a resize replaces rather than grows, so the
 * old bits are lost. Single-bit access first passes an index check against the bit count; freeing
 * sets that count to 0, so a freed set throws before its null buffer is touched.
 */
#include "core/values/FCBit.h"

#include "core/Diagnostic.h"
#include "core/FCHeap.h"

#include <cstring>

FCBit::FCBit()
    : m_data(nullptr)
    , m_bitCount(0)
    , m_byteLength(0)
{
    resize(1);
}

FCBit::~FCBit()
{
    free();
}

unsigned FCBit::byteLengthFor(unsigned bitCount)
{
    // Without this case a whole number of words would gain a spare one: 32 bits would give (4 + 4)
    // & ~3 = 8 bytes, not 4. Below, 31 gives 7 & ~3 = 4 and 33 gives 8.
    if (bitCount % 32 == 0)
        return bitCount / 8;
    return (bitCount / 8 + 1 + 3) & ~3u;
}

void FCBit::resize(unsigned bitCount)
{
    // Done before allocating, so a throwing allocation leaves an empty set, not a dangling
    // pointer.
    free();
    if (bitCount == 0)
        bitCount = 1;
    unsigned byteLength = byteLengthFor(bitCount);
    m_data = static_cast<BYTE*>(FCHeap::malloc(byteLength, FCHeap::throwOnFailure | FCHeap::zeroMemory));
    m_bitCount = bitCount;
    m_byteLength = byteLength;
}

void FCBit::checkIndex(unsigned index) const
{
    if (index >= m_bitCount)
        throw OutOfBoundException("FCBit", "添え字が適正な範囲を超えています");
}

void FCBit::set(unsigned index)
{
    checkIndex(index);
    m_data[index / 8] |= static_cast<BYTE>(0x80 >> (index % 8));
}

void FCBit::reset(unsigned index)
{
    checkIndex(index);
    m_data[index / 8] &= static_cast<BYTE>(~(0x80 >> (index % 8)));
}

bool FCBit::test(unsigned index) const
{
    checkIndex(index);
    return (m_data[index / 8] & (0x80 >> (index % 8))) != 0;
}

void FCBit::clearAll()
{
    if (m_data != nullptr)
        std::memset(m_data, 0, m_byteLength);
}

void FCBit::free()
{
    FCHeap::free(m_data, 0);
    m_data = nullptr;
    m_bitCount = 0;
    m_byteLength = 0;
}

void FCBit::toString(FCString& out) const
{
    out.appendUnsigned(m_bitCount);
    for (unsigned i = 0; i < m_byteLength; ++i) {
        out.append(",");
        out.appendUnsigned(static_cast<unsigned>(m_data[i]));
    }
}

void FCBit::fromString(FCString& in)
{
    FCString field;
    if (in.token(field, ",", 0) == nullptr)
        return;
    int count = field.toInt(false);
    if (count <= 0 || static_cast<unsigned>(count) > maxTextBitCount)
        return;
    resize(static_cast<unsigned>(count));
    // Bytes the text lacks stay 0 from resize; surplus fields stay unread.
    for (unsigned i = 0; i < m_byteLength && in.token(field, ",", 0) != nullptr; ++i)
        m_data[i] = static_cast<BYTE>(field.toInt(false));
}
