#pragma once
// The program's own growable array: elements by value in one block, grown in whole units by
// increase. Scenario DLLs keep frame sets in these, so the layout and the slot order are
// fixed. The vector takes no lock: an owner that shares one between threads guards it.
// No Windows header: pure code.

#include "core/Diagnostic.h"
#include "core/LayoutCheck.h"

#include <cstdint>
#include <new>

template<class T> class FCVector {
public:
    explicit FCVector(int unit = 16) : m_elements(nullptr), m_count(0), m_unit(unit) {}

    // Slots in table order.
    virtual ~FCVector() { delete[] m_elements; }
    virtual int count() const { return m_count; }

    // The element at index; an index beyond the count first grows the vector to the whole
    // units that hold it, the new elements default-made and the old ones copied over.
    T& increase(unsigned index)
    {
        if (index < static_cast<unsigned>(m_count))
            return m_elements[index];
        const unsigned unit = m_unit > 0 ? static_cast<unsigned>(m_unit) : 1u;
        const uint64_t grown = (static_cast<uint64_t>(index / unit) + 1) * unit;
        if (grown > static_cast<uint64_t>(maxCount))
            throw NotEnoughMemoryException("FCVector - increase");
        T* elements = new (std::nothrow) T[static_cast<size_t>(grown)];
        if (elements == nullptr)
            throw NotEnoughMemoryException("FCVector - increase");
        for (int i = 0; i < m_count; ++i)
            elements[i] = m_elements[i];
        delete[] m_elements;
        m_elements = elements;
        m_count = static_cast<int>(grown);
        return m_elements[index];
    }

    // Null beyond the count.
    T* at(int index) const { return index >= 0 && index < m_count ? &m_elements[index] : nullptr; }

    T* m_elements;   // owned block of m_count elements; null while empty
    int m_count;     // elements in the block
    int m_unit;      // growth in elements; below 1 counts as 1

private:
    // Far beyond any real use, and small enough that a block's size cannot overflow.
    static constexpr int maxCount = 1 << 20;

    FCVector(const FCVector&) = delete;
    FCVector& operator=(const FCVector&) = delete;
};
template<> struct LayoutCheck<FCVector<int>> {
    LAYOUT_SIZE(FCVector<int>, 16);
    LAYOUT_OFFSET(FCVector<int>, m_elements, 4);
    LAYOUT_OFFSET(FCVector<int>, m_count, 8);
    LAYOUT_OFFSET(FCVector<int>, m_unit, 12);
};
