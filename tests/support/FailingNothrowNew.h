#pragma once
// The nothrow operator new of the test program that includes this (in one of its files
// only): the next nothrow allocation of a chosen size fails, as it would without memory.

#include "support/FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace testsupport {

// The size whose next nothrow allocation fails; 0 fails none. The failure sets it back to 0.
inline std::atomic<std::size_t> g_failNothrowSize{0};

} // namespace testsupport

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (testsupport::takeArmedFailure(testsupport::g_failNothrowSize, size))
        return nullptr;
    return std::malloc(size != 0 ? size : 1);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
