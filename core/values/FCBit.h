#pragma once
// A bit set whose buffer is a whole number of 32-bit words, so that owners may scan it a
// word at a time. Bit i lives in byte i / 8 under the mask 0x80 >> (i % 8). Its text form
// is the bit count and then every byte in decimal, separated by ",": '32,128,0,0,0'.

#include "core/text/FCString.h"

#include "core/Win32.h"

class FCBit {
public:
    // Counts above this in a text form are taken for damage: a settings file's "-1" would
    // otherwise ask for 512 MB.
    enum : unsigned { maxTextBitCount = 65536 };

    FCBit();   // 1 bit, all clear
    virtual ~FCBit();

    void resize(unsigned bitCount);   // all clear; 0 counts as 1
    // Indices at or past the bit count throw OutOfBoundException; the set is unchanged.
    void set(unsigned index);
    void reset(unsigned index);
    bool test(unsigned index) const;
    void clearAll();
    void free();   // drops the buffer; every index is then out of bounds

    void toString(FCString& out) const;   // appends the text form
    // Reads the text form from the string's cursor. A count of 0, a missing one or one
    // above maxTextBitCount leaves the set as it was.
    void fromString(FCString& in);

    unsigned bitCount() const { return m_bitCount; }
    unsigned byteLength() const { return m_byteLength; }
    const BYTE* data() const { return m_data; }

    static unsigned byteLengthFor(unsigned bitCount);

private:
    FCBit(const FCBit&) = delete;
    FCBit& operator=(const FCBit&) = delete;

    void checkIndex(unsigned index) const;

    BYTE* m_data;            // owned (FCHeap); null after free
    unsigned m_bitCount;     // at least 1 while a buffer is held
    unsigned m_byteLength;   // a multiple of 4
    friend struct LayoutCheck<FCBit>;
};
template<> struct LayoutCheck<FCBit> {
    LAYOUT_SIZE(FCBit, 16);
    LAYOUT_OFFSET(FCBit, m_data, 4);
    LAYOUT_OFFSET(FCBit, m_bitCount, 8);
    LAYOUT_OFFSET(FCBit, m_byteLength, 12);
};
