#include "core/threads/UxSentMessageWait.h"

namespace {

void runSentMessages()
{
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

} // namespace

void UxSentMessageWait::forHandle(HANDLE handle)
{
    while (MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1)
        runSentMessages();
}

void UxSentMessageWait::forSentMessages(DWORD timeoutMs)
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs, QS_SENDMESSAGE);
    // Also after a time-out: a message that was waiting before the call does not wake it.
    runSentMessages();
}
