#include "core/threads/UxCallbackGuard.h"

#include "core/Win32.h"

#include <new>

namespace {

// Trivially destructible: thread_local objects with destructors are run at thread exit
// after this toolchain's thread-local storage may already be gone.
thread_local std::exception_ptr* t_pending = nullptr;

} // namespace

void UxCallbackGuard::keep(std::exception_ptr fault) noexcept
{
    if (t_pending != nullptr) {
        OutputDebugStringA("UxCallbackGuard: a second exception in a callback was dropped\n");
        return;
    }
    t_pending = new (std::nothrow) std::exception_ptr(std::move(fault));
}

bool UxCallbackGuard::hasPending()
{
    return t_pending != nullptr;
}

void UxCallbackGuard::rethrowPending()
{
    if (t_pending == nullptr)
        return;
    std::exception_ptr fault = std::move(*t_pending);
    delete t_pending;
    t_pending = nullptr;
    std::rethrow_exception(fault);
}
