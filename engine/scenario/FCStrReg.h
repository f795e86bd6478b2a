#pragma once
// The string registers: an array of FCString (made with new[], so the array keeps its
// length in front of its first element) whose element access never fails, saved as the tag
// "FCStrReg", a 32-bit count and the strings in their serial form.

#include "engine/scenario/FCSaveData.h"

#include "core/text/FCString.h"

class FCStrReg : public FCSaveData {
public:
    FCStrReg();
    ~FCStrReg() override;                    // 0
    void save(FCFile* file) override;        // 1
    // A count that the rest of the file cannot hold, or a damaged string, throws
    // CannotReadException and leaves the registers as they were.
    int load(FCFile* file) override;         // 2

    void release();
    // Nothing for n <= 0; otherwise n empty strings in place of the old ones.
    void create(int n);
    FCString* item(int index);
    int count() const { return m_count; }
    bool isIndex(int index) const { return index >= 0 && index < m_count; }

private:
    FCStrReg(const FCStrReg&) = delete;
    FCStrReg& operator=(const FCStrReg&) = delete;

    FCString* m_elements;   // owned (new[]); null until created
    int m_count;            // elements in m_elements

    friend struct LayoutCheck<FCStrReg>;
};
template<> struct LayoutCheck<FCStrReg> {
    LAYOUT_SIZE(FCStrReg, 12);
    LAYOUT_OFFSET(FCStrReg, m_elements, 4);
    LAYOUT_OFFSET(FCStrReg, m_count, 8);
};
