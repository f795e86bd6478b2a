#pragma once
// What the game changes on the player's machine while it runs (the power-saving settings,
// the display mode, the desktop's icons and the windows a mode change pushed aside) is put
// back on every way out: the ordinary shutdown, std::terminate and a crash (the
// unhandled-exception filter). A holder arms its slot while it has something to put back;
// whichever path comes first takes the slot, so each holder restores once from there.
// Nothing the game changes is written to the user profile or the registry, so a process
// killed outright leaves nothing lasting either.

namespace crashguard {

enum Slot { powerSaving, desktop, slotCount };

using Restore = void (*)(void* holder);

// Makes std::terminate and unhandled exceptions run the armed slots before the process goes
// down the way it would have. Idempotent.
void install();
// Any thread. A slot holds one holder; arming it again replaces the holder.
void arm(Slot slot, Restore restore, void* holder);
// Empties the slot when it still holds this holder (which then restores by itself).
void disarm(Slot slot, void* holder);
// Runs and empties every armed slot: what the crash paths do.
void restoreAll();

} // namespace crashguard
