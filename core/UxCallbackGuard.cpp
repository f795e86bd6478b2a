/*
 * Parks one exception per thread until that same thread calls rethrowPending; the first one kept
 * wins.
 */
#include "core/UxCallbackGuard.h"

#include "core/Win32.h"

namespace {

thread_local std::exception_ptr t_pending;

} // namespace

void UxCallbackGuard::keep(std::exception_ptr fault) noexcept
{
    if (t_pending) {
        OutputDebugStringA("UxCallbackGuard: a second exception in a callback was dropped\n");
        return;
    }
    t_pending = std::move(fault);
}

bool UxCallbackGuard::hasPending()
{
    return static_cast<bool>(t_pending);
}

void UxCallbackGuard::rethrowPending()
{
    if (!t_pending)
        return;
    std::exception_ptr fault = std::move(t_pending);
    // Emptied before the throw, so a later callback fault on this thread can be kept.
    t_pending = nullptr;
    std::rethrow_exception(fault);
}

