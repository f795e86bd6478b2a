#pragma once
// Moves of blocks between a channel's queues. A block moves with its node, so playing
// allocates nothing; the nodes own their blocks.

#include "sound/device/FCWaveBuffer.h"

#include "core/containers/FCXQue.h"

namespace wavequeue {

using Queue = FCXQue<FCWaveBuffer>;

inline FCWaveBuffer* head(const Queue& queue)
{
    return queue.head() != nullptr ? queue.head()->m_element : nullptr;
}

// The first block of `from` becomes the last of `to`; false when `from` is empty.
inline bool moveHeadToTail(Queue& from, Queue& to)
{
    Queue::Node* node = from.head();
    if (node == nullptr)
        return false;
    from.removeNode(node, FCRemoval::unlinkOnly);
    to.linkTail(node);
    return true;
}

// Every block of `from`, in order, to the tail of `to`.
inline void moveAll(Queue& from, Queue& to)
{
    while (moveHeadToTail(from, to)) {
    }
}

// A new block at the tail, owned by the queue; null when its memory cannot be had.
inline FCWaveBuffer* addBlock(Queue& queue, int tag, int lengthBytes)
{
    FCWaveBuffer* block = new (std::nothrow) FCWaveBuffer(tag, lengthBytes);
    if (block == nullptr)
        return nullptr;
    if (block->samples() == nullptr || queue.addTail(block, FCOwnership::owned) == nullptr) {
        delete block;
        return nullptr;
    }
    return block;
}

} // namespace wavequeue
