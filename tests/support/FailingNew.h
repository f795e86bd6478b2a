#pragma once
// The operator new of the test program that includes this (in one of its files only): the
// next allocation of a chosen size throws std::bad_alloc, as it would without memory. The
// runtime's own delete frees what it takes.

#include "support/FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace testsupport {

// The size whose next allocation fails; 0 fails none. The failure sets it back to 0.
inline std::atomic<std::size_t> g_failNewSize{0};

} // namespace testsupport

void* operator new(std::size_t size)
{
    if (!testsupport::takeArmedFailure(testsupport::g_failNewSize, size)) {
        if (void* block = std::malloc(size != 0 ? size : 1))
            return block;
    }
    throw std::bad_alloc();
}
