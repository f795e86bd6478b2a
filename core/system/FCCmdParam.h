#pragma once
// The command-line tokeniser. Tokens are separated by blanks and tabs; a token in double
// quotes is a value ("" an empty one); a token beginning with "/" is a switch, named without
// its slash. A switch and its value are two tokens: what each switch means, and that it
// takes the next token, is decided by the readers.

#include "core/text/FCIdString.h"
#include "core/containers/FCXList.h"

class FCCmdParam {
public:
    enum : int { switchToken = 0, valueToken = 1 };   // the ids of the tokens

    FCCmdParam();
    virtual ~FCCmdParam();   // deletes the tokens

    void parse(const char* commandLine);   // without the program's name; replaces the tokens
    const FCXList<FCIdString>& tokens() const { return m_tokens; }

private:
    FCCmdParam(const FCCmdParam&) = delete;
    FCCmdParam& operator=(const FCCmdParam&) = delete;

    int m_reserved;                   // 0
    FCXList<FCIdString> m_tokens;     // owns its tokens, in command-line order
    friend struct LayoutCheck<FCCmdParam>;
};
template<> struct LayoutCheck<FCCmdParam> {
    LAYOUT_SIZE(FCCmdParam, 20);
    LAYOUT_OFFSET(FCCmdParam, m_tokens, 8);
};
