#pragma once
// The members the frame-script scanner reads and writes, as an animation script holds
// them, for the script's fuzz target and its seeds.

#include "core/containers/FCXList.h"

struct ScriptFuzzFields {
    int m_stopAtEnd = 0;
    const char* m_blockStart = nullptr;
    const char* m_text = nullptr;
    int m_repeat = 0;
    FCXList<char> m_blockStack;
    int m_x = 0, m_y = 0, m_dx = 0, m_dy = 0;
    int m_bank = 0;
    int m_command = 0;
    int m_parameters[4] = {};
};
