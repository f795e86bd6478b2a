#pragma once
// The program's reading of its command line: a switch is known by its first letter in
// either case and takes the next token, whatever that token is, as its value; bare values
// stand alone. Program entry and the main frame each read the switches they own.

#include "core/system/FCCmdParam.h"

#include <cctype>

// onSwitch(upper-case letter, value) for every switch that has a token after it (a switch
// at the end is passed over); onValue(text) for every bare value.
template <class OnSwitch, class OnValue>
void readCommandLine(const char* commandLine, OnSwitch onSwitch, OnValue onValue)
{
    FCCmdParam parameters;
    parameters.parse(commandLine);
    FCXListIterator<FCIdString> tokens(parameters.tokens());
    while (FCIdString* token = tokens.next()) {
        if (token->id() == FCCmdParam::valueToken) {
            onValue(*token);
            continue;
        }
        FCIdString* value = tokens.next();
        if (value == nullptr)
            break;
        unsigned char letter = static_cast<unsigned char>(token->text()[0]);
        onSwitch(static_cast<char>(std::toupper(letter)), *value);
    }
}
