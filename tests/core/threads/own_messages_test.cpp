// The notes of the messages only this program sends, as a scenario DLL's own copy of the
// class library keeps them.

#include "core/threads/OwnMessages.h"

#include "soak/common/HeapUsage.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void dropMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// The entry chain frees a scenario DLL when the next entry lies in another one: what its
// copy of the notes holds must go with it, or every DLL switch of a long game leaves it
// behind.
TEST(OwnMessagesModule, AFreedDllTakesItsNotesAlong)
{
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const std::string path = testsupport::exeDir() + "\\own_messages_module.dll";
    auto cycle = [&] {
        HMODULE module = LoadLibraryA(path.c_str());
        ASSERT_NE(module, nullptr);
        auto noteAMessage = reinterpret_cast<int (*)(HWND)>(reinterpret_cast<void*>(GetProcAddress(module, "noteAMessage")));
        ASSERT_NE(noteAMessage, nullptr);
        EXPECT_EQ(noteAMessage(window), 1);
        FreeLibrary(module);
        dropMessages();
    };
    // The loader's and the system's first uses settle first.
    for (int i = 0; i < 3; ++i)
        cycle();
    const uint64_t before = soak::heapBytesInUse();
    const int cycles = 10;
    for (int i = 0; i < cycles; ++i)
        cycle();
    const uint64_t after = soak::heapBytesInUse();
    EXPECT_LT(after > before ? after - before : 0, 256u * cycles) << "bytes left in use by " << cycles << " cycles";
    DestroyWindow(window);
}

} // namespace
