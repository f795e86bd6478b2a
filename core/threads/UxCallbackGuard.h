#pragma once
// No C++ exception may unwind through the system's frames (this toolchain cannot), so every
// Win32 callback runs its body through `run`: an exception is caught at the boundary and
// kept for the calling thread, and the thread's own code rethrows it where it regains
// control (after DispatchMessageA in a message loop, after DialogBoxParamA in doModal).
// A thread keeps one exception: while one waits, later ones are traced and dropped.

#include <exception>
#include <utility>

class UxCallbackGuard {
public:
    // Runs body(); false when it threw, the exception being kept.
    template <typename Body>
    static bool attempt(Body&& body) noexcept
    {
        try {
            std::forward<Body>(body)();
            return true;
        } catch (...) {
            keep(std::current_exception());
            return false;
        }
    }

    // Runs body() for its result; `failed` when it threw, the exception being kept.
    template <typename Result, typename Body>
    static Result run(Result failed, Body&& body) noexcept
    {
        Result result = failed;
        attempt([&] { result = std::forward<Body>(body)(); });
        return result;
    }

    static bool hasPending();
    // Throws the kept exception of this thread, if any, and forgets it.
    static void rethrowPending();

private:
    static void keep(std::exception_ptr fault) noexcept;
};
