#pragma once
// Cycles of loading a fixture DLL that carries its own copy of the class library, as a
// scenario DLL does, using it and freeing it again, as the entry chain does at every DLL
// switch: the bytes they leave in use on the process's heaps.

#include "soak/common/HeapUsage.h"
#include "support/TestPaths.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

// The DLL of that name beside the test program is loaded, handed to use and freed; a few
// first cycles let the loader's and the system's first uses settle before the count.
inline uint64_t heapBytesLeftByCycles(const char* dllName, int cycles, const std::function<void(HMODULE)>& use)
{
    const std::string path = exeDir() + "\\" + dllName;
    auto cycle = [&] {
        HMODULE module = LoadLibraryA(path.c_str());
        if (module == nullptr) {
            ADD_FAILURE() << dllName << " does not load";
            return;
        }
        use(module);
        FreeLibrary(module);
    };
    for (int i = 0; i < 3; ++i)
        cycle();
    const uint64_t before = soak::heapBytesInUse();
    for (int i = 0; i < cycles; ++i)
        cycle();
    const uint64_t after = soak::heapBytesInUse();
    return after > before ? after - before : 0;
}

} // namespace testsupport
