#pragma once
// The nothrow operator new of the test program that includes this (in one of its files
// only): the next nothrow allocation of a chosen size fails, as it would without memory, or
// first runs a step of the test's, which can take away what the allocated object needs next.

#include "support/FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace testsupport {

// The size whose next nothrow allocation fails; 0 fails none. The failure sets it back to 0.
inline std::atomic<std::size_t> g_failNothrowSize{0};

// The size whose next nothrow allocation runs g_beforeNothrow first; 0 runs it for none.
// Running it sets the size back to 0.
inline std::atomic<std::size_t> g_beforeNothrowSize{0};
inline void (*g_beforeNothrow)() = nullptr;

} // namespace testsupport

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    using testsupport::g_beforeNothrow;
    if (testsupport::takeArmedFailure(testsupport::g_beforeNothrowSize, size) && g_beforeNothrow != nullptr)
        g_beforeNothrow();
    if (testsupport::takeArmedFailure(testsupport::g_failNothrowSize, size))
        return nullptr;
    return std::malloc(size != 0 ? size : 1);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
