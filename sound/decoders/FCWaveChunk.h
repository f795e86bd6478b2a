#pragma once
// One piece of decoded output that did not fit the block it was decoded for: 4096 16-bit
// samples with a read position and a length, both in samples. The Vorbis decoder keeps a
// few and moves them between its free and filled queues. No Windows header: pure code.

#include <cstdint>

class FCWaveChunk {
public:
    enum : int { capacitySamples = 4096 };

    FCWaveChunk() : m_samples(new int16_t[capacitySamples]), m_position(0), m_length(0) {}
    ~FCWaveChunk() { free(); }

    // Moves the read position on; true when the chunk is used up.
    bool advance(int n)
    {
        m_position += n;
        return m_position >= m_length;
    }
    void free()
    {
        delete[] m_samples;
        m_samples = nullptr;
        m_position = m_length = 0;
    }
    void empty() { m_position = m_length = 0; }

    int16_t* m_samples;   // owned: capacitySamples samples; null after free
    int m_position;       // samples read
    int m_length;         // samples held

private:
    FCWaveChunk(const FCWaveChunk&) = delete;
    FCWaveChunk& operator=(const FCWaveChunk&) = delete;
};
