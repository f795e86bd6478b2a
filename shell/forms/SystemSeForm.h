#pragma once
// The stored form of the system sound-effect table ("systemSE" in the per-user settings):
// items joined by ";", empty items skipped. An item is split at "," into at most three
// fields, index, flags and id, each read as every number in text is (core/forms/TextNumber.h:
// the index and the id as integers, the flags as an unsigned number); a field that is
// missing, empty or holds no number reads as 0, and a fourth field and anything after it are
// left unread. Pure code over (pointer, size): the text ends at its size or at its first zero
// byte.

#include <cstddef>
#include <cstdint>
#include <vector>

struct SystemSeItem {
    int index;        // the slot; the table ignores one outside its slots
    uint32_t flags;   // bit 0 muted
    int soundId;      // negative: the slot is free
};

std::vector<SystemSeItem> readSystemSeItems(const char* text, size_t size);
