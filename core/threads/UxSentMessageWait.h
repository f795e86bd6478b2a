#pragma once
// Waits of a thread whose windows other threads send to: while waiting it runs the
// messages sent to it, so that a sender blocked in its request, perhaps holding what the
// waiter waits for, can go on.

#include "core/Win32.h"

class UxSentMessageWait {
public:
    // Until the handle is signalled.
    static void forHandle(HANDLE handle);
    // Up to timeoutMs, or less once sent messages came; they have run on return.
    static void forSentMessages(DWORD timeoutMs);
};
