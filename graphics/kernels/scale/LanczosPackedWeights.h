#pragma once
// The weights of a Lanczos table as the vector passes read them: per output its first source
// index and `pairs` weight pairs, each pair repeated across a register's 16-bit lanes
// (w0 w1 w0 w1 ...) so that one multiply-add weighs two neighbouring source pixels. Records
// are padded with zero weights to whole pairs; the padding reaches at most 2 x pairs - 1
// positions past the source, where the passes' operand buffers hold zero operands. Pure
// code, no vector registers: the MMX and SSE2 passes share it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace scale {

// lanes: 16-bit lanes of one register (4 for MMX, 8 for SSE2; 0 packs nothing, for the
// plain path). The block also holds `operandBytes` bytes of operands for the pass, 16-byte
// aligned like the weights.
class PackedWeights {
public:
    // Records from `records` on, their first rows counted from `baseRow`.
    PackedWeights(const int* records, int outputs, int taps, int baseRow, size_t operandBytes, int lanes)
        : pairs((taps + 1) / 2)
    {
        if (lanes == 0)
            return;
        const size_t weightBytes = 2 * size_t(lanes) * size_t(outputs) * size_t(pairs);
        const size_t operandStart = (weightBytes + 15) & ~size_t(15);
        const size_t firstsStart = (operandStart + operandBytes + 15) & ~size_t(15);
        m_block = std::malloc(firstsStart + sizeof(int) * size_t(outputs) + 15);
        if (m_block == nullptr)
            return;
        uint8_t* base = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(m_block) + 15) & ~uintptr_t(15));
        weights = base;
        operands = base + operandStart;
        firsts = reinterpret_cast<int*>(base + firstsStart);
        int16_t* lane = reinterpret_cast<int16_t*>(weights);
        const int* record = records;
        for (int i = 0; i < outputs; ++i) {
            const int count = record[0];
            firsts[i] = record[1] - baseRow;
            for (int p = 0; p < pairs; ++p) {
                const int e = 2 * p;
                const int16_t w0 = saturated(e < count ? record[2 + e] : 0);
                const int16_t w1 = saturated(e + 1 < count ? record[3 + e] : 0);
                for (int k = 0; k < lanes; k += 2) {
                    *lane++ = w0;
                    *lane++ = w1;
                }
            }
            record += 2 + count;
        }
    }
    ~PackedWeights() { std::free(m_block); }
    PackedWeights(const PackedWeights&) = delete;
    PackedWeights& operator=(const PackedWeights&) = delete;

    bool ready() const { return m_block != nullptr; }

    const int pairs;
    uint8_t* weights = nullptr;    // into m_block: outputs x pairs registers
    uint8_t* operands = nullptr;   // into m_block
    int* firsts = nullptr;         // into m_block

private:
    // As the packing of 32-bit words into 16-bit lanes saturates.
    static int16_t saturated(int w) { return int16_t(std::clamp(w, -32768, 32767)); }

    void* m_block = nullptr;   // owned (std::malloc)
};

} // namespace scale
