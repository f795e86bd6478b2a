#pragma once
// The stored form of the system sound-effect table ("systemSE" in the per-user settings):
// items "index,flags,id" joined by ";", empty items skipped. The value comes from a file the
// player may edit, so an item is taken only when it is exactly three numbers (each in the
// settings' notations, blanks around it allowed) and its id is not negative, as the table
// writes it; anything else is left out whole rather than read as zeros. Pure code over
// (pointer, size): the text ends at its size or at its first zero byte.

#include <cstddef>
#include <cstdint>
#include <vector>

struct SystemSeItem {
    int index;        // the slot; the table ignores one outside its slots
    uint32_t flags;   // bit 0 muted
    int soundId;      // never negative
};

std::vector<SystemSeItem> readSystemSeItems(const char* text, size_t size);
