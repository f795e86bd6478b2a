#pragma once
// Requests to the program's windows may come from another program, whose pointers mean
// nothing here: an address from a request is used only inside committed memory of this
// process that allows the access.

#include "core/text/FCString.h"
#include "core/Win32.h"

namespace ownMemory {

// Bytes searched for the end of a request's text; a longer text is no request of ours.
enum : int { textLimit = 0x10000 };

// The end of the region that holds address when it allows one of the protections; else null.
const char* regionEnd(const void* address, DWORD protections);

// Whether bytes at address all lie in one region of this process that allows reading, or
// writing.
bool isReadable(const void* address, size_t bytes);
bool isWritable(const void* address, size_t bytes);

// Stores value at address when a whole T there is writable memory of this process.
template<class T> void store(WPARAM address, T value)
{
    T* target = reinterpret_cast<T*>(address);
    if (isWritable(target, sizeof(T)))
        *target = value;
}

// The text at address when it lies, zero included, in readable memory of this process
// within limit bytes; false, without a read, for any other address.
bool readText(const void* address, int limit, FCString& out);
// The text of a string object of another's record, when the object, its representation and
// the text (as readText) all lie in readable memory of this process.
bool readString(const FCString& string, int limit, FCString& out);

} // namespace ownMemory
