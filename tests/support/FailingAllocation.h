#pragma once
// The armed size of a test's replacement operator new: the next allocation of that size
// fails, as it would without memory.

#include <atomic>
#include <cstddef>

namespace testsupport {

// True for the next allocation of the armed size, which disarms it; 0 arms none.
inline bool takeArmedFailure(std::atomic<std::size_t>& armed, std::size_t size)
{
    std::size_t failing = armed.load();
    return failing != 0 && size == failing && armed.compare_exchange_strong(failing, 0);
}

} // namespace testsupport
