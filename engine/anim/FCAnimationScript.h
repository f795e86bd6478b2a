#pragma once
// A sprite's script reader: hands out one frame number (or a code) per tick, with the
// sprite's position, read from the script text by the frame-script language
// (FCAnimationScriptScanner.h). Scenario code makes and fills scripts and may read or reset
// one while its area ticks; the lock serialises that. The text is the scenario's, zero
// terminated; the field order is fixed.

#include "engine/anim/FCAnimationScriptScanner.h"

#include "core/containers/FCXList.h"
#include "core/threads/FCCriticalSection.h"
#include "core/LayoutCheck.h"

#include <cstdint>

class FCAnimationScript {
public:
    enum : int {
        nothing = animscript::tokenNothing,
        ended = animscript::tokenEnded,
        command = animscript::tokenCommand,
    };

    FCAnimationScript();
    // The script from the start of text, the first token read; position, step and bank 0.
    explicit FCAnimationScript(const char* text, int stopAtEnd = 0);

    // Under the lock: what to draw this tick (a frame number or a code), then reads on. With
    // redrawn, a tick without a new frame answers the last frame.
    int next(int redrawn);
    // Under the lock: reads the next token.
    int nextToken();
    // Under the lock: starts text over from its beginning.
    void reset(const char* text);
    int token();   // the current token, under the lock

    // clang-format off
    uint8_t m_scenarioBytes[16];     // not touched by the engine
    FCCriticalSection m_lock;        // serialises reading
    int m_stopAtEnd;                 // non-zero: the end of the text ends the script
    const char* m_blockStart;        // borrowed from the text: the current block's body, or the script
    const char* m_text;              // borrowed: the next character to read
    int m_repeat;                    // of the current block
    FCXList<char> m_blockStack;      // per enclosing block: its start, the body start, its repeat count
    int m_lastFrame;                 // the last frame handed out; -1 before the first
    int m_token;                     // frame >= 0, nothing, ended or command
    int m_x;                         // the sprite's position in its area
    int m_y;
    int m_dx;                        // added to the position with each frame handed out
    int m_dy;
    int m_frameX;                    // the position of the frame last handed out
    int m_frameY;
    int m_bank;                      // frame letters count from bank x 26
    int m_command;                   // of the last command token
    int m_parameters[4];
    // clang-format on

private:
    FCAnimationScript(const FCAnimationScript&) = delete;
    FCAnimationScript& operator=(const FCAnimationScript&) = delete;

    animscript::FCAnimationScriptScanner<FCAnimationScript> scanner();
    void startLocked(const char* text);
    friend struct LayoutCheck<FCAnimationScript>;
};
template<> struct LayoutCheck<FCAnimationScript> {
    LAYOUT_SIZE(FCAnimationScript, 132);
    LAYOUT_OFFSET(FCAnimationScript, m_lock, 16);
    LAYOUT_OFFSET(FCAnimationScript, m_stopAtEnd, 48);
    LAYOUT_OFFSET(FCAnimationScript, m_blockStart, 52);
    LAYOUT_OFFSET(FCAnimationScript, m_text, 56);
    LAYOUT_OFFSET(FCAnimationScript, m_repeat, 60);
    LAYOUT_OFFSET(FCAnimationScript, m_blockStack, 64);
    LAYOUT_OFFSET(FCAnimationScript, m_lastFrame, 76);
    LAYOUT_OFFSET(FCAnimationScript, m_token, 80);
    LAYOUT_OFFSET(FCAnimationScript, m_x, 84);
    LAYOUT_OFFSET(FCAnimationScript, m_frameX, 100);
    LAYOUT_OFFSET(FCAnimationScript, m_bank, 108);
    LAYOUT_OFFSET(FCAnimationScript, m_command, 112);
    LAYOUT_OFFSET(FCAnimationScript, m_parameters, 116);
};
