#pragma once
// The stored form of the system sound-effect table ("systemSE" in the per-user settings):
// items "index,flags,id" joined by ";", empty items skipped; a missing field reads as 0 and
// fields after the third are ignored. Pure code over (pointer, size): the text ends at its
// size or at its first zero byte.

#include <cstddef>
#include <cstdint>
#include <vector>

struct SystemSeItem {
    int index;        // the slot; the table ignores one outside its slots
    uint32_t flags;   // bit 0 muted
    int soundId;
};

std::vector<SystemSeItem> readSystemSeItems(const char* text, size_t size);
