#pragma once
// What the program entry acquired on the way up, released once on the way down: by the
// entry itself at its end, or by the destructor when an exception leaves the entry.

#include "core/Win32.h"

struct StartupResources {
    enum : int { flagsFirstInstance = 7, flagComInitialized = 0x01 };

    StartupResources() = default;
    ~StartupResources() { release(); }
    StartupResources(const StartupResources&) = delete;
    StartupResources& operator=(const StartupResources&) = delete;

    void release();

    int     m_flags = 0;              // flagComInitialized once COM is up
    HMODULE m_richEdit = nullptr;     // owned; the RichEdit library while loaded
};
