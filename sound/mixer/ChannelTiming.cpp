/*
 * Stateless integer arithmetic for fades, replay waits and skips: the caller keeps the counts and
 * passes them in.
 */
#include "sound/mixer/ChannelTiming.h"

namespace channeltiming {

int fadeStepCount(unsigned ms)
{
    return static_cast<int>(ms / fadeStepMs + 1);
}

int fadeGainAt(int start, int target, int done, int steps)
{
    // Also keeps a step count of 0 away from the division below.
    if (done >= steps)
        return target;
    // From 200 to 100, step 1 of 3: -100 / 3 is -33, so the gain is 167.
    return start + (target - start) * done / steps;
}

int replayFirstStartSeconds(int count)
{
    return count % 10 + 1;
}

unsigned replayTimerMs(int count)
{
    return static_cast<unsigned>(count) * 1000u;
}

} // namespace channeltiming

namespace channelskip {

int pieceCount(int bytes)
{
    if (bytes <= ignoredBytes)
        return 0;
    int whole = bytes / pieceBytes;
    int rest = bytes % pieceBytes;
    // Offsets of 17 to 4095 bytes have no earlier piece to join, so they form one short piece.
    if (whole == 0)
        return 1;
    return rest >= shortestPieceBytes ? whole + 1 : whole;
}

int pieceSize(int bytes, int i)
{
    int count = pieceCount(bytes);
    if (i < 0 || i >= count)
        return 0;
    if (i + 1 < count)
        return pieceBytes;
    // For 262244 bytes the remainder of 100 joins the single piece, which is then larger than
    // pieceBytes; 267144 bytes give 262144 and 5000.
    return bytes - pieceBytes * (count - 1);
}

} // namespace channelskip
