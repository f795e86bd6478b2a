/*
 * Hands out script tokens with one always read ahead: startLocked scans the first into m_token,
 * and next answers that one and scans its successor. The scanner writes straight into this
 * object's fields, so reading a token can already move the position or change the bank.
 */
#include "engine/anim/FCAnimationScript.h"

#include <cstring>

FCAnimationScript::FCAnimationScript() : FCAnimationScript(nullptr, 0)
{
}

FCAnimationScript::FCAnimationScript(const char* text, int stopAtEnd)
    : m_scenarioBytes()
    , m_stopAtEnd(stopAtEnd)
    , m_blockStart(nullptr)
    , m_text(nullptr)
    , m_repeat(0)
    , m_lastFrame(-1)
    , m_token(nothing)
    , m_x(0)
    , m_y(0)
    , m_dx(0)
    , m_dy(0)
    , m_frameX(0)
    , m_frameY(0)
    , m_bank(0)
    , m_command(0)
    , m_parameters()
{
    startLocked(text);
}

animscript::FCAnimationScriptScanner<FCAnimationScript> FCAnimationScript::scanner()
{
    // The text ends at its zero; what lies before the text pointer was read already.
    const char* end = m_text != nullptr ? m_text + std::strlen(m_text) : nullptr;
    return animscript::FCAnimationScriptScanner<FCAnimationScript>(*this, end);
}

void FCAnimationScript::startLocked(const char* text)
{
    // Everything is cleared before the scan below, which may itself set position, step and bank.
    m_blockStack.removeAll();
    m_blockStart = m_text = text;
    m_repeat = 0;
    m_lastFrame = -1;
    m_x = m_y = m_dx = m_dy = m_frameX = m_frameY = 0;
    m_bank = 0;
    m_token = text != nullptr ? scanner().nextToken() : (m_stopAtEnd != 0 ? ended : nothing);
}

void FCAnimationScript::reset(const char* text)
{
    FCCriticalSectionLock lock(m_lock);
    startLocked(text);
}

int FCAnimationScript::token()
{
    FCCriticalSectionLock lock(m_lock);
    return m_token;
}

int FCAnimationScript::nextToken()
{
    FCCriticalSectionLock lock(m_lock);
    if (m_text == nullptr)
        return m_stopAtEnd != 0 ? ended : nothing;
    return scanner().nextToken();
}

int FCAnimationScript::next(int redrawn)
{
    FCCriticalSectionLock lock(m_lock);
    const int t = m_token;
    int answer;
    if (t == nothing || t == ended) {
        // For a text "a.", the second call answers -1, or 0 with redrawn, so that a frame wiped by
        // the restored background is drawn again.
        answer = redrawn != 0 ? m_lastFrame : t;
    } else if (t == command) {
        answer = command;
    } else {
        m_x += m_dx;
        m_y += m_dy;
        m_lastFrame = t;
        // Copied before reading on, because the next token may overwrite m_x: in
        // "a(10,20)b(50,20)" frame a must still be drawn at 10.
        m_frameX = m_x;
        m_frameY = m_y;
        answer = t;
    }
    // An ended script is not read on: its text pointer is back at the block start, so it would
    // begin again.
    if (t != ended)
        m_token = nextToken();
    return answer;
}
