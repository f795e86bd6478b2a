#include "graphics/kernels/scale/FCResampleTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

void FCResampleTable::release()
{
    std::free(weights);
    weights = nullptr;
}

namespace scale {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxUpscaleTaps = 6;

// The taps of one output, clamped to the source and merged where the clamp repeats an index,
// each weight truncated toward zero after normalising. Returns the record's length in ints.
int writeRecord(int* record, int first, int taps, int sourceCount, const double* raw)
{
    double sum = 0;
    for (int k = 0; k < taps; ++k)
        sum += raw[k];
    int* entries = record + 2;
    int count = 0;
    int previous = -1;
    for (int k = 0; k < taps; ++k) {
        const int index = std::clamp(first + k, 0, sourceCount - 1);
        const int weight = static_cast<int>(raw[k] / sum * 16384.0);
        if (count > 0 && index == previous) {
            entries[count - 1] += weight;
        } else {
            if (count == 0)
                record[1] = index;
            entries[count++] = weight;
        }
        previous = index;
    }
    record[0] = count;
    return 2 + count;
}

// lanczos3 of the arguments one table meets again and again: a scale by a simple ratio
// meets a few hundred arguments, bit for bit the same, thousands of times, and the same
// argument gives the same weight. Direct-mapped over the argument's bits; a miss computes
// the weight and takes the slot. Without its block it computes every weight.
class Lanczos3Memo {
public:
    Lanczos3Memo() : m_slots(static_cast<Slot*>(std::malloc(sizeof(Slot) * kSlots)))
    {
        if (m_slots != nullptr) {
            for (int i = 0; i < kSlots; ++i)
                m_slots[i].key = kEmpty;
        }
    }
    ~Lanczos3Memo() { std::free(m_slots); }
    Lanczos3Memo(const Lanczos3Memo&) = delete;
    Lanczos3Memo& operator=(const Lanczos3Memo&) = delete;

    double operator()(double x)
    {
        if (m_slots == nullptr)
            return lanczos3(x);
        uint64_t key;
        std::memcpy(&key, &x, sizeof key);
        Slot& slot = m_slots[((key ^ (key >> 29)) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
        if (slot.key != key) {
            slot.key = key;
            slot.weight = lanczos3(x);
        }
        return slot.weight;
    }

private:
    static constexpr int kSlotBits = 12;
    static constexpr int kSlots = 1 << kSlotBits;
    static constexpr uint64_t kEmpty = ~uint64_t(0);   // a NaN, which no argument is

    struct Slot {
        uint64_t key;
        double weight;
    };
    Slot* m_slots;   // owned (std::malloc)
};

// Enlarging records whose six taps all lie inside the source, met again: the same six
// arguments, bit for bit, make the same weights. Direct-mapped over the first argument;
// without its block it keeps nothing.
class UpscaleRecordMemo {
public:
    UpscaleRecordMemo() : m_slots(static_cast<Slot*>(std::calloc(kSlots, sizeof(Slot)))) {}
    ~UpscaleRecordMemo() { std::free(m_slots); }
    UpscaleRecordMemo(const UpscaleRecordMemo&) = delete;
    UpscaleRecordMemo& operator=(const UpscaleRecordMemo&) = delete;

    // The weights kept for these arguments, or null.
    const int* find(const uint64_t* arguments) const
    {
        if (m_slots == nullptr)
            return nullptr;
        const Slot& slot = m_slots[slotOf(arguments)];
        return slot.used && std::memcmp(slot.arguments, arguments, sizeof slot.arguments) == 0 ? slot.weights : nullptr;
    }

    void keep(const uint64_t* arguments, const int* weights)
    {
        if (m_slots == nullptr)
            return;
        Slot& slot = m_slots[slotOf(arguments)];
        std::memcpy(slot.arguments, arguments, sizeof slot.arguments);
        std::memcpy(slot.weights, weights, sizeof slot.weights);
        slot.used = true;
    }

private:
    static constexpr int kSlotBits = 6;
    static constexpr int kSlots = 1 << kSlotBits;

    struct Slot {
        uint64_t arguments[kMaxUpscaleTaps];
        int weights[kMaxUpscaleTaps];
        bool used;
    };
    static int slotOf(const uint64_t* arguments)
    {
        return int(((arguments[0] ^ (arguments[0] >> 29)) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
    }

    Slot* m_slots;   // owned (std::calloc)
};

bool allocate(FCResampleTable& table, int outputCount, int taps, int intsPerOutput)
{
    table.release();
    table.outputCount = 0;
    table.taps = 0;
    table.weights = static_cast<int*>(std::malloc(sizeof(int) * size_t(outputCount) * intsPerOutput));
    if (table.weights == nullptr)
        return false;
    table.outputCount = outputCount;
    table.taps = taps;
    return true;
}

} // namespace

double lanczos3(double x)
{
    const double a = std::fabs(x);
    if (a < 0x1p-52)
        return 1.0;
    if (a >= 3.0)
        return 0.0;
    const double px = kPi * x;
    return std::sin(px) * std::sin(px / 3.0) / (px * px / 3.0);
}

bool buildUpscaleWeights(int sourceCount, int outputCount, FCResampleTable& table)
{
    // 12 ints per output: a record needs at most 2 + 6.
    if (!allocate(table, outputCount, kMaxUpscaleTaps, 12))
        return false;
    int* record = table.weights;
    double arguments[kMaxUpscaleTaps], raw[kMaxUpscaleTaps];
    uint64_t keys[kMaxUpscaleTaps];
    Lanczos3Memo weightOf;
    UpscaleRecordMemo records;
    for (int i = 0; i < outputCount; ++i) {
        const double centre = (i + 0.5) * sourceCount / outputCount;
        const int first = static_cast<int>(std::floor(centre - 2.5));
        for (int k = 0; k < kMaxUpscaleTaps; ++k)
            arguments[k] = first + k + 0.5 - centre;
        std::memcpy(keys, arguments, sizeof keys);
        // Inside the source no tap is clamped, so the record is its six weights.
        const bool inside = first >= 0 && first + kMaxUpscaleTaps <= sourceCount;
        if (const int* weights = inside ? records.find(keys) : nullptr) {
            record[0] = kMaxUpscaleTaps;
            record[1] = first;
            std::memcpy(record + 2, weights, sizeof(int) * kMaxUpscaleTaps);
            record += 2 + kMaxUpscaleTaps;
            continue;
        }
        for (int k = 0; k < kMaxUpscaleTaps; ++k)
            raw[k] = weightOf(arguments[k]);
        const int length = writeRecord(record, first, kMaxUpscaleTaps, sourceCount, raw);
        if (inside)
            records.keep(keys, record + 2);
        record += length;
    }
    return true;
}

bool buildDownscaleWeights(int sourceCount, int outputCount, FCResampleTable& table)
{
    // The kernel is stretched by the reduction ratio, so it covers more source positions.
    const int taps = (outputCount + 6 * sourceCount - 1) / outputCount;
    double* raw = static_cast<double*>(std::malloc(sizeof(double) * size_t(taps)));
    if (raw == nullptr || !allocate(table, outputCount, taps, 2 * taps)) {
        std::free(raw);
        return false;
    }
    int* record = table.weights;
    Lanczos3Memo weightOf;
    for (int i = 0; i < outputCount; ++i) {
        const int first = static_cast<int>(std::floor((i - 2.5) * sourceCount / outputCount + 0.5));
        for (int k = 0; k < taps; ++k)
            raw[k] = weightOf((first + k + 0.5) * outputCount / sourceCount - (i + 0.5));
        record += writeRecord(record, first, taps, sourceCount, raw);
    }
    std::free(raw);
    return true;
}

} // namespace scale
