#pragma once
// A map from int keys, in ascending order, to values: one block of entries on the process
// heap, sorted by key. Scenario DLLs reach a map by address and walk its entries with their
// own copy of this header, so the layouts of map and entry are fixed. Lookups are binary
// searches; an insertion moves the entries after it. The map takes no lock.

#include "core/Diagnostic.h"
#include "core/FCHeap.h"
#include "core/LayoutCheck.h"

#include <cstddef>
#include <new>

template<class T> struct FCOrderedMapEntry {
    FCOrderedMapEntry(int key, const T& value) : m_key(key), m_value(value) {}

    int m_key;   // unique within the map
    T m_value;   // the map's own copy
};
template<> struct LayoutCheck<FCOrderedMapEntry<int>> {
    LAYOUT_SIZE(FCOrderedMapEntry<int>, 8);
    LAYOUT_OFFSET(FCOrderedMapEntry<int>, m_key, 0);
    LAYOUT_OFFSET(FCOrderedMapEntry<int>, m_value, 4);
};

template<class T> class FCOrderedMap {
public:
    using Entry = FCOrderedMapEntry<T>;

    FCOrderedMap() : m_count(0), m_capacity(0), m_entries(nullptr) {}
    ~FCOrderedMap() { clear(); }

    int count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }

    // The entries in ascending key order.
    Entry* begin() { return m_entries; }
    Entry* end() { return m_entries + m_count; }
    const Entry* begin() const { return m_entries; }
    const Entry* end() const { return m_entries + m_count; }

    // Null when the key is absent.
    Entry* find(int key)
    {
        int at = lowerBound(key);
        return at < m_count && m_entries[at].m_key == key ? &m_entries[at] : nullptr;
    }
    const Entry* find(int key) const { return const_cast<FCOrderedMap*>(this)->find(key); }

    // The entry of key; made with value when the key is absent (inserted then says so), an
    // entry already there left as it is. Throws NotEnoughMemoryException when the block must
    // grow and cannot; the map is then unchanged.
    Entry* insert(int key, const T& value, bool* inserted = nullptr)
    {
        int at = lowerBound(key);
        if (at < m_count && m_entries[at].m_key == key) {
            if (inserted != nullptr)
                *inserted = false;
            return &m_entries[at];
        }
        if (m_count == m_capacity)
            reserve(m_capacity < 8 ? 8 : m_capacity * 2);
        if (at == m_count) {
            new (&m_entries[m_count]) Entry(key, value);
        } else {
            // The last entry moves into the free slot, the others one place up.
            new (&m_entries[m_count]) Entry(m_entries[m_count - 1]);
            for (int i = m_count - 1; i > at; --i)
                m_entries[i] = m_entries[i - 1];
            m_entries[at].m_key = key;
            m_entries[at].m_value = value;
        }
        ++m_count;
        if (inserted != nullptr)
            *inserted = true;
        return &m_entries[at];
    }

    // False when the key is absent.
    bool erase(int key)
    {
        int at = lowerBound(key);
        if (at >= m_count || m_entries[at].m_key != key)
            return false;
        for (int i = at; i + 1 < m_count; ++i)
            m_entries[i] = m_entries[i + 1];
        --m_count;
        m_entries[m_count].~Entry();
        return true;
    }

    // Every entry goes, and the block with them.
    void clear()
    {
        Entry* entries = m_entries;
        int count = m_count;
        m_entries = nullptr;
        m_count = 0;
        m_capacity = 0;
        for (int i = 0; i < count; ++i)
            entries[i].~Entry();
        FCHeap::free(entries, 0);
    }

    // Exchanges the blocks: an address handed out keeps naming its map object, whose
    // entries are then the other's.
    void swap(FCOrderedMap& other)
    {
        int count = m_count;
        int capacity = m_capacity;
        Entry* entries = m_entries;
        m_count = other.m_count;
        m_capacity = other.m_capacity;
        m_entries = other.m_entries;
        other.m_count = count;
        other.m_capacity = capacity;
        other.m_entries = entries;
    }

    // The other's entries in place of this map's. Throws NotEnoughMemoryException (this
    // map then empty) when the block cannot be had.
    void assign(const FCOrderedMap& other)
    {
        if (&other == this)
            return;
        clear();
        if (other.m_count == 0)
            return;
        reserve(other.m_count);
        for (const Entry& entry : other)
            new (&m_entries[m_count++]) Entry(entry);
    }

private:
    FCOrderedMap(const FCOrderedMap&) = delete;
    FCOrderedMap& operator=(const FCOrderedMap&) = delete;

    // The first position whose key is not below key.
    int lowerBound(int key) const
    {
        int low = 0;
        int high = m_count;
        while (low < high) {
            int middle = low + (high - low) / 2;
            if (m_entries[middle].m_key < key)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

    // A block of capacity entries, the present ones copied over.
    void reserve(int capacity)
    {
        const int limit = static_cast<int>(static_cast<size_t>(0x7FFFFFFF) / sizeof(Entry));
        if (capacity <= m_capacity || capacity > limit)
            throw NotEnoughMemoryException("FCOrderedMap - insert");
        auto* entries =
            static_cast<Entry*>(FCHeap::malloc(static_cast<size_t>(capacity) * sizeof(Entry), FCHeap::throwOnFailure));
        for (int i = 0; i < m_count; ++i) {
            new (&entries[i]) Entry(m_entries[i]);
            m_entries[i].~Entry();
        }
        FCHeap::free(m_entries, 0);
        m_entries = entries;
        m_capacity = capacity;
    }

    int m_count;        // entries in use, in ascending key order
    int m_capacity;     // entries the block has room for
    Entry* m_entries;   // owned FCHeap block of m_capacity entries; null when there is none

    friend struct LayoutCheck<FCOrderedMap<int>>;
};
template<> struct LayoutCheck<FCOrderedMap<int>> {
    LAYOUT_SIZE(FCOrderedMap<int>, 12);
    LAYOUT_OFFSET(FCOrderedMap<int>, m_count, 0);
    LAYOUT_OFFSET(FCOrderedMap<int>, m_capacity, 4);
    LAYOUT_OFFSET(FCOrderedMap<int>, m_entries, 8);
};
