#pragma once
// The arithmetic of a channel's timers: fades move both gains in 100 ms steps toward their
// targets, and a replaying sound waits before its first start and between its plays.
// No Windows header: pure code.

namespace channeltiming {

enum : unsigned { fadeStepMs = 100 };

// A fade over ms milliseconds takes ms / 100 + 1 steps: 0 ms one step, 250 ms three.
int fadeStepCount(unsigned ms);

// The gain after `done` of `steps` steps: the start moved toward the target in proportion,
// truncated toward zero; the target itself at the last step.
int fadeGainAt(int start, int target, int done, int steps);

// Seconds before the first start of a replaying sound with this count: (count mod 10) + 1.
int replayFirstStartSeconds(int count);

// Milliseconds of a replaying sound's timer: the count in seconds, whatever was asked for.
unsigned replayTimerMs(int count);

} // namespace channeltiming

namespace channelskip {

enum : int { pieceBytes = 0x40000, shortestPieceBytes = 4096, ignoredBytes = 16 };

// A start offset is skipped in pieces of 0x40000 bytes, the last one taking the remainder;
// a remainder under 4096 bytes joins the piece before it. Offsets of 16 bytes or less are
// not skipped: 0 pieces.
int pieceCount(int bytes);
// The size of piece i of pieceCount(bytes).
int pieceSize(int bytes, int i);

} // namespace channelskip
