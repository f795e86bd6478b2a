#pragma once
// The integer registers: an array of 32-bit values whose element access never fails (a
// wrong index is shown in a box and element 0 is used), saved as the tag "FCReg", a 32-bit
// count and the values. The elements lie on the process heap, which every module shares.

#include "engine/scenario/FCSaveData.h"

class FCReg : public FCSaveData {
public:
    FCReg();
    ~FCReg() override;                       // 0
    void save(FCFile* file) override;        // 1
    // A count that the rest of the file cannot hold, or a short file, throws
    // CannotReadException and leaves the registers as they were.
    int load(FCFile* file) override;         // 2

    void release();
    // Nothing for n <= 0; otherwise n zeroed elements in place of the old ones.
    void create(int n);
    int* item(int index);
    int count() const { return m_count; }
    bool isIndex(int index) const { return index >= 0 && index < m_count; }

private:
    FCReg(const FCReg&) = delete;
    FCReg& operator=(const FCReg&) = delete;

    int* m_elements;   // owned (FCHeap); null until created
    int m_count;       // elements in m_elements

    friend struct LayoutCheck<FCReg>;
};
template<> struct LayoutCheck<FCReg> {
    LAYOUT_SIZE(FCReg, 12);
    LAYOUT_OFFSET(FCReg, m_elements, 4);
    LAYOUT_OFFSET(FCReg, m_count, 8);
};
