#include "graphics/gdi/PictureRefusal.h"

#include "core/Win32.h"

#include <string>

void tracePictureRefusal(const char* source, const char* reader, const char* fault)
{
    // Built whole, so that no text is cut inside a character.
    std::string line = source != nullptr ? source : "";
    line += ": ";
    line += reader != nullptr ? reader : "";
    line += ": ";
    line += fault != nullptr ? fault : "";
    line += "\n";
    OutputDebugStringA(line.c_str());
}

void tracePictureRefusal(const char* source, const Diagnostic& refusal)
{
    tracePictureRefusal(source, refusal.where(), refusal.message());
}
