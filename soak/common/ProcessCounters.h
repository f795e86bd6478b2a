#pragma once
// The counters of this process that must stay flat over hours of play: private bytes,
// kernel handles, GDI objects, USER objects and threads, and beside them the bytes the
// process's heaps hand out, which tell a leak (more blocks in use) from a heap that has
// grown (the same blocks, more pages). Read from inside the process, since
// Wine answers GetGuiResources and GetProcessHandleCount with nothing (and PrivateUsage with
// 0): where the system call answers, its figure is taken, else one that Wine does give:
//   private bytes  PagefileUsage (Wine: the process's anonymous resident memory and swap)
//   heap in use    the busy blocks of every heap of the process (HeapWalk)
//   handles        the system's handle list, this process's entries
//   GDI objects    the process's GDI handle table, probed slot by slot with GetObjectType
//   USER objects   the windows of this process and its menus, probed slot by slot
//   threads        a Toolhelp snapshot

#include <cstdint>

namespace soak {

struct ProcessCounters {
    uint64_t privateBytes;
    uint64_t heapBytes;
    unsigned handles;
    unsigned gdiObjects;
    unsigned userObjects;
    unsigned threads;
};

ProcessCounters readProcessCounters();

} // namespace soak
