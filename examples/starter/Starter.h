#pragma once
// What the starter game's DLLs share: the scenario's name and registers, and the way its
// DLLs export their entries (cdecl, by name, undecorated).

#define STARTER_EXPORT extern "C" __declspec(dllexport)

namespace starter {

const char* const scenarioName = "starter";   // its system registers: starter.system.dat
const int integerRegisters = 16;
const int stringRegisters = 4;
const int systemRegisters = 4;
const int sysRuns = 0;   // system register: how often the game was started

} // namespace starter
