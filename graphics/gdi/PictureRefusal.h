#pragma once
// Bytes that a picture reader refuses are the file's fault, not the game's: the refusal goes
// to the debugger output with the file's name, and the reader answers with no picture, so a
// damaged picture never ends the scenario that loads it. Failures to open or read the file
// stay FCFile's.

#include "core/Diagnostic.h"

// "<source>: <reader>: <fault>" and a line feed; the source is a file's name, or the reader's
// own where the bytes came from memory.
void tracePictureRefusal(const char* source, const char* reader, const char* fault);
void tracePictureRefusal(const char* source, const Diagnostic& refusal);

// Runs `read`, which reads no file (so that a file's own failures never pass through here),
// and answers whether it accepted the bytes; a refusal is traced under `source`.
template <class Read> bool acceptsPicture(const char* source, Read&& read)
{
    try {
        read();
        return true;
    } catch (const CannotReadException& refusal) {
        tracePictureRefusal(source, refusal);
        return false;
    }
}
