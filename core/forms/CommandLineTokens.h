#pragma once
// The command line split into tokens. Tokens are separated by blanks and tabs; a token in
// double quotes is a value ("" an empty one; without its closing quote it takes the rest of
// the line, and the character after a closing quote is passed over); a token beginning with
// "/" is a switch, named without its slash. Pure code over (pointer, size).

#include <cstddef>
#include <vector>

struct CommandLineToken {
    const char* text;   // borrowed from the command line
    size_t length;      // bytes
    bool isSwitch;      // a switch's name, else a value
};

// The text ends at its size or at its first zero byte, whichever comes first.
std::vector<CommandLineToken> splitCommandLine(const char* text, size_t size);
