#pragma once
// The frame-script language of animation areas, read one token at a time from a
// zero-terminated byte text that ends at `end` (the zero, or the end of the bytes given):
//   a letter     a frame: bank x 26 + ((c | 0x20) - 'a') mod 256; any byte not listed here
//                reads the same way. Followed by (x,y) it also sets the position (the step
//                becomes 0), by {dx,dy} the step; a missing number keeps its value
//   .            nothing to draw this tick
//   n[ ... ]     the body read n times (0: practically without end)
//   <n>          frame letters count from bank n
//   #n(a b c d)  a command with up to four parameters
//   the end      back to the block start, the position at 0; ended when asked to stop there
// Scripts are scanned over the scanner's Fields, a class with the script's members by name
// (FCAnimationScript, or a plain one for the fuzz target). No Windows header: pure code.

#include "core/containers/FCXList.h"
#include "core/Diagnostic.h"

#include <climits>
#include <cstdint>

namespace animscript {

enum : int {
    tokenNothing = -1,   // nothing to draw this tick
    tokenEnded = -2,
    tokenCommand = -3,
};

// Bank numbers are capped so that no frame number leaves the range a frame set can hold.
constexpr int maxBank = 1000;
// A scan that finds no token within this many steps (a script without frames, or an empty
// body repeated for ever) answers tokenNothing, leaving the rest for the next tick.
constexpr int maxStepsPerToken = 4096;

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits to an int that stops growing at INT_MAX.
inline int addDigit(int value, char c)
{
    const int digit = c - '0';
    return value > (INT_MAX - digit) / 10 ? INT_MAX : value * 10 + digit;
}

template<class Fields> class FCAnimationScriptScanner {
public:
    FCAnimationScriptScanner(Fields& fields, const char* end) : m_f(fields), m_end(end) {}

    int nextToken()
    {
        for (int step = 0; step < maxStepsPerToken; ++step) {
            if (atEnd()) {
                m_f.m_text = m_f.m_blockStart;
                m_f.m_x = m_f.m_y = 0;
                if (m_f.m_stopAtEnd != 0)
                    return tokenEnded;
                continue;
            }
            const char c = *m_f.m_text;
            if (c == '.') {
                ++m_f.m_text;
                return tokenNothing;
            }
            if (c == ']') {
                ++m_f.m_text;
                closeBlock();
                continue;
            }
            if (isDigit(c)) {
                openBlock();
                continue;
            }
            if (c == '<') {
                ++m_f.m_text;
                readBank();
                continue;
            }
            if (c == '#') {
                ++m_f.m_text;
                readCommand();
                return tokenCommand;
            }
            ++m_f.m_text;
            return readFrame(static_cast<unsigned char>(c));
        }
        return tokenNothing;
    }

    // The decimal digits at the text pointer; 0, nothing consumed, when there are none.
    int readNumber(int /*flag*/)
    {
        int value = 0;
        while (!atEnd() && isDigit(*m_f.m_text))
            value = addDigit(value, *m_f.m_text++);
        return value;
    }

    void skipBlanks()
    {
        while (!atEnd() && (*m_f.m_text == ' ' || *m_f.m_text == '\t'))
            ++m_f.m_text;
    }

    // The enclosing block's start, the body's start and the enclosing repeat count.
    void pushLoop(const char* bodyStart)
    {
        push(m_f.m_blockStart);
        push(bodyStart);
        push(reinterpret_cast<const char*>(static_cast<intptr_t>(m_f.m_repeat)));
    }

    // Back to the enclosing block; false with nothing changed when there is none. Reading
    // goes on after the "]" just read.
    bool popLoop()
    {
        if (m_f.m_blockStack.count() < 3)
            return false;
        m_f.m_repeat = static_cast<int>(reinterpret_cast<intptr_t>(pop()));
        pop();   // the body's start
        m_f.m_blockStart = pop();
        return true;
    }

private:
    bool atEnd() const { return m_f.m_text == nullptr || m_f.m_text >= m_end || *m_f.m_text == '\0'; }

    void push(const char* value)
    {
        if (m_f.m_blockStack.addTail(const_cast<char*>(value), FCOwnership::borrowed) == nullptr)
            throw NotEnoughMemoryException("FCAnimationScript - pushLoop");
    }

    const char* pop()
    {
        typename FCXList<char>::Node* node = m_f.m_blockStack.tail();
        const char* value = node->m_element;
        m_f.m_blockStack.removeNode(node, FCRemoval::destroyNode);
        return value;
    }

    void openBlock()
    {
        const int count = readNumber(0);
        if (atEnd())
            return;   // digits at the very end open nothing
        ++m_f.m_text;   // the "[" (or whatever stands there)
        pushLoop(m_f.m_text);
        m_f.m_repeat = count;
        m_f.m_blockStart = m_f.m_text;
    }

    void closeBlock()
    {
        // Unsigned, so that 0 counts down through every value before it is 0 again.
        m_f.m_repeat = static_cast<int>(static_cast<unsigned>(m_f.m_repeat) - 1u);
        if (m_f.m_repeat != 0)
            m_f.m_text = m_f.m_blockStart;
        else
            popLoop();
    }

    void readBank()
    {
        if (atEnd())
            return;
        // The first character counts as a digit whatever it is; the first non-digit after
        // the digits (normally ">") is consumed.
        int64_t bank = *m_f.m_text++ - '0';
        while (!atEnd() && isDigit(*m_f.m_text)) {
            bank = bank * 10 + (*m_f.m_text++ - '0');
            bank = bank > maxBank ? maxBank : bank < -maxBank ? -maxBank : bank;
        }
        if (!atEnd())
            ++m_f.m_text;
        m_f.m_bank = static_cast<int>(bank < 0 ? 0 : bank > maxBank ? maxBank : bank);
    }

    void readCommand()
    {
        m_f.m_command = readNumber(0);
        for (int& parameter : m_f.m_parameters)
            parameter = 0;
        if (atEnd() || *m_f.m_text != '(')
            return;
        ++m_f.m_text;
        for (int& parameter : m_f.m_parameters) {
            skipBlanks();
            if (atEnd() || !isDigit(*m_f.m_text))
                break;
            parameter = readNumber(0);
        }
        skipPast(')');
    }

    int readFrame(unsigned char c)
    {
        const int bank = m_f.m_bank < 0 ? 0 : m_f.m_bank > maxBank ? maxBank : m_f.m_bank;
        const int frame = bank * 26 + static_cast<unsigned char>((c | 0x20) - 0x61);
        if (!atEnd() && *m_f.m_text == '(') {
            ++m_f.m_text;
            readPair(')', m_f.m_x, m_f.m_y);
            m_f.m_dx = m_f.m_dy = 0;
        } else if (!atEnd() && *m_f.m_text == '{') {
            ++m_f.m_text;
            readPair('}', m_f.m_dx, m_f.m_dy);
        }
        return frame;
    }

    // "a,b" up to the closing character and past it; a missing number keeps its value.
    void readPair(char closing, int& first, int& second)
    {
        readSigned(closing, first);
        while (!atEnd() && *m_f.m_text != ',' && *m_f.m_text != closing)
            ++m_f.m_text;
        if (!atEnd() && *m_f.m_text == ',') {
            ++m_f.m_text;
            readSigned(closing, second);
        }
        skipPast(closing);
    }

    // A number at the first sign or digit before a comma or the closing character.
    void readSigned(char closing, int& value)
    {
        while (!atEnd() && *m_f.m_text != ',' && *m_f.m_text != closing && !isSignOrDigit(*m_f.m_text))
            ++m_f.m_text;
        if (atEnd() || !isSignOrDigit(*m_f.m_text))
            return;
        const bool negative = *m_f.m_text == '-';
        if (*m_f.m_text == '-' || *m_f.m_text == '+')
            ++m_f.m_text;
        const int magnitude = readNumber(0);
        value = negative ? -magnitude : magnitude;
    }

    static bool isSignOrDigit(char c) { return c == '-' || c == '+' || isDigit(c); }

    void skipPast(char c)
    {
        while (!atEnd() && *m_f.m_text != c)
            ++m_f.m_text;
        if (!atEnd())
            ++m_f.m_text;
    }

    Fields& m_f;
    const char* m_end;   // one past the last byte that may be read
};

} // namespace animscript
