#pragma once
// What the sample game's DLLs share: the scenario's name and sizes, the register numbers,
// and the trace of the entries that ran ("trace.txt" in the user folder), one line each.

#include "engine/scenario/FCScenario.h"

#include "core/Win32.h"

#include <cstring>

#define SAMPLE_EXPORT extern "C" __declspec(dllexport)

namespace sample {

const char* const scenarioName = "sample";
const int integerRegisters = 64;
const int stringRegisters = 16;
const int systemRegisters = 8;

// Integer registers.
const int regRunCount = 0;         // runs of the prologue, saved with the game
// String registers.
const int strChapter = 0;          // the chapter the player reached
// System registers.
const int sysPrologueSeen = 0;     // how often the prologue was shown

// The user folder with its separator, kept by the resident DLL for everyone.
inline const FCString& userFolder(FCScenario* scenario)
{
    return scenario->m_keptStrings[0];
}

inline void trace(FCScenario* scenario, const char* line)
{
    FCString path = userFolder(scenario);
    path.append("trace.txt");
    HANDLE file = CreateFileA(path.text(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
    WriteFile(file, "\r\n", 2, &written, nullptr);
    CloseHandle(file);
}

} // namespace sample
