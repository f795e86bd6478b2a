#pragma once
// One record of the wave device's recording lists: an 8192-byte block (FCHeap) that
// receives a copy of one output block. The record frees its block.

#include "core/FCHeap.h"
#include "core/LayoutCheck.h"

struct FCWaveRecData {
    FCWaveRecData() : m_block(nullptr) {}
    explicit FCWaveRecData(void* block) : m_block(block) {}
    ~FCWaveRecData() { freeHeapPointer(m_block); }

    void* m_block;   // owned (FCHeap); 8192 bytes, or null: the record then copies nothing

private:
    FCWaveRecData(const FCWaveRecData&) = delete;
    FCWaveRecData& operator=(const FCWaveRecData&) = delete;
};
template<> struct LayoutCheck<FCWaveRecData> {
    LAYOUT_SIZE(FCWaveRecData, 4);
};
