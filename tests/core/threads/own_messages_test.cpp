// The notes of the messages only this program sends, as a scenario DLL's own copy of the
// class library keeps them.

#include "core/threads/OwnMessages.h"

#include "support/ModuleCycles.h"

#include <gtest/gtest.h>

namespace {

// The entry chain frees a scenario DLL when the next entry lies in another one: what its
// copy of the notes holds must go with it, or every DLL switch of a long game leaves it
// behind.
TEST(OwnMessagesModule, AFreedDllTakesItsNotesAlong)
{
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const int cycles = 10;
    const uint64_t left = testsupport::heapBytesLeftByCycles("own_messages_module.dll", cycles, [&](HMODULE module) {
        auto noteAMessage = reinterpret_cast<int (*)(HWND)>(reinterpret_cast<void*>(GetProcAddress(module, "noteAMessage")));
        ASSERT_NE(noteAMessage, nullptr);
        EXPECT_EQ(noteAMessage(window), 1);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    });
    EXPECT_LT(left, 256u * cycles) << "bytes left in use by " << cycles << " cycles";
    DestroyWindow(window);
}

} // namespace
