#pragma once
// Pins the i686 layout of classes that scenario DLLs reach through their field offsets and
// virtual slots. A class befriends LayoutCheck<itself>; the specialisation right after the
// class holds the asserts, so private fields can be checked. Other targets (the native lint)
// skip the numbers.

#include <cstddef>

template<class T> struct LayoutCheck;

#define LAYOUT_SIZE(type, bytes) \
    static_assert(sizeof(void*) != 4 || sizeof(type) == (bytes), #type " size")

// offsetof on a class with a virtual table is conditionally supported; GCC gives the
// Itanium offsets we pin.
#define LAYOUT_OFFSET(type, member, bytes) \
    _Pragma("GCC diagnostic push") \
    _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") \
    static_assert(sizeof(void*) != 4 || offsetof(type, member) == (bytes), #type "::" #member " offset"); \
    _Pragma("GCC diagnostic pop")
