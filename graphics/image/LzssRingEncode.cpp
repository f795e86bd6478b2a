// The ring LZSS encoder: every ring position is a node of a binary search tree of the 18-byte
// strings that start there, with one root per first byte; inserting the current position
// finds its longest match on the way down.
#include "graphics/image/LzssRing.h"

#include <cstring>

namespace lzss {

namespace {

constexpr int kNil = kRingBytes;   // no node
constexpr int kMirrorBytes = kMaxMatch - 1;

} // namespace

struct RingEncoder::Tree {
    uint8_t ring[kRingBytes + kMirrorBytes];   // the last 17 bytes mirror the first, so no compare wraps
    int left[kRingBytes + 1];                  // left child per position; [kNil] is scratch
    int right[kRingBytes + 1 + 256];           // right child per position, then the 256 roots
    int parent[kRingBytes + 1];
    int matchPosition;                         // of the longest match the last insertion found
    int matchLength;
};

RingEncoder::RingEncoder() = default;
RingEncoder::~RingEncoder() = default;

void RingEncoder::insert(int r)
{
    Tree& t = *m_tree;
    const uint8_t* key = &t.ring[r];
    int cmp = 1;
    int p = kRingBytes + 1 + key[0];
    t.right[r] = t.left[r] = kNil;
    t.matchLength = 0;
    for (;;) {
        int& child = cmp >= 0 ? t.right[p] : t.left[p];
        if (child == kNil) {
            child = r;
            t.parent[r] = p;
            return;
        }
        p = child;
        int i = 1;
        for (; i < kMaxMatch; ++i) {
            cmp = key[i] - t.ring[p + i];
            if (cmp != 0)
                break;
        }
        if (i > t.matchLength) {
            t.matchPosition = p;
            t.matchLength = i;
            if (i >= kMaxMatch)
                break;
        }
    }
    // A full match: the new position takes the old one's place in the tree.
    t.parent[r] = t.parent[p];
    t.left[r] = t.left[p];
    t.right[r] = t.right[p];
    t.parent[t.left[p]] = r;
    t.parent[t.right[p]] = r;
    if (t.right[t.parent[p]] == p)
        t.right[t.parent[p]] = r;
    else
        t.left[t.parent[p]] = r;
    t.parent[p] = kNil;
}

void RingEncoder::remove(int p)
{
    Tree& t = *m_tree;
    if (t.parent[p] == kNil)
        return;
    int q;
    if (t.right[p] == kNil) {
        q = t.left[p];
    } else if (t.left[p] == kNil) {
        q = t.right[p];
    } else {
        q = t.left[p];
        if (t.right[q] != kNil) {
            do
                q = t.right[q];
            while (t.right[q] != kNil);
            t.right[t.parent[q]] = t.left[q];
            t.parent[t.left[q]] = t.parent[q];
            t.left[q] = t.left[p];
            t.parent[t.left[p]] = q;
        }
        t.right[q] = t.right[p];
        t.parent[t.right[p]] = q;
    }
    t.parent[q] = t.parent[p];
    if (t.right[t.parent[p]] == p)
        t.right[t.parent[p]] = q;
    else
        t.left[t.parent[p]] = q;
    t.parent[p] = kNil;
}

size_t RingEncoder::encode(Pairs pairs, uint8_t* out, size_t capacity, const uint8_t* in, size_t length)
{
    if (length == 0)
        return 0;
    if (!m_tree)
        m_tree.reset(new Tree);
    Tree& t = *m_tree;
    for (int i = kRingBytes + 1; i <= kRingBytes + 256; ++i)
        t.right[i] = kNil;
    for (int i = 0; i < kRingBytes; ++i)
        t.parent[i] = kNil;
    std::memset(t.ring, 0, sizeof t.ring);

    size_t read = 0;
    int s = 0, r = kStartPosition, ahead = 0;
    for (; ahead < kMaxMatch && read < length; ++ahead)
        t.ring[r + ahead] = in[read++];
    for (int i = 1; i <= kMaxMatch; ++i)
        insert(r - i);
    insert(r);

    uint8_t packet[1 + 2 * 8];
    size_t packetBytes = 1, written = 0;
    unsigned bit = 1;
    packet[0] = 0;
    auto flush = [&]() {
        if (written + packetBytes >= capacity)
            return false;
        std::memcpy(out + written, packet, packetBytes);
        written += packetBytes;
        packet[0] = 0;
        packetBytes = 1;
        bit = 1;
        return true;
    };
    do {
        if (t.matchLength > ahead)
            t.matchLength = ahead;
        if (t.matchLength < kMinMatch) {
            t.matchLength = 1;
            packet[0] |= uint8_t(bit);
            packet[packetBytes++] = t.ring[r];
        } else {
            const int position = t.matchPosition, count = t.matchLength - kMinMatch;
            packet[packetBytes++] = uint8_t(position);
            packet[packetBytes++] = pairs == Pairs::formatA ? uint8_t(((position >> 4) & 0xF0) | count)
                                                            : uint8_t(((position >> 8) & 0x0F) | count << 4);
        }
        bit <<= 1;
        if (bit == 0x100 && !flush())
            return 0;
        const int covered = t.matchLength;
        int i = 0;
        for (; i < covered && read < length; ++i) {
            const uint8_t c = in[read++];
            remove(s);
            t.ring[s] = c;
            if (s < kMirrorBytes)
                t.ring[s + kRingBytes] = c;
            s = (s + 1) & (kRingBytes - 1);
            r = (r + 1) & (kRingBytes - 1);
            insert(r);
        }
        for (; i < covered; ++i) {
            remove(s);
            s = (s + 1) & (kRingBytes - 1);
            r = (r + 1) & (kRingBytes - 1);
            if (--ahead > 0)
                insert(r);
        }
    } while (ahead > 0);
    if (packetBytes > 1 && !flush())
        return 0;
    return written;
}

} // namespace lzss
