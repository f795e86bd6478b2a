#pragma once
// The virtual slot of a member function, read from GCC's member-pointer form (1 + the byte
// offset into the virtual table). Slot 0, the destructor, takes two table entries.

#include <cstddef>
#include <cstring>

template <typename Method>
int slotIndex(Method method)
{
    struct Representation {
        std::ptrdiff_t pointer;
        std::ptrdiff_t adjustment;
    } representation;
    static_assert(sizeof(method) == sizeof(representation), "member pointer form");
    std::memcpy(&representation, &method, sizeof representation);
    const int entry = static_cast<int>((representation.pointer - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)));
    return entry == 0 ? 0 : entry - 1;
}
