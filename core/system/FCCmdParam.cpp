/*
 * Turns the pieces from splitCommandLine, which borrow from the command line, into tokens of their
 * own in the list.
 */
#include "core/system/FCCmdParam.h"

#include "core/Diagnostic.h"
#include "core/forms/CommandLineTokens.h"

#include <cstring>
#include <memory>

FCCmdParam::FCCmdParam()
    : m_reserved(0)
{
}

FCCmdParam::~FCCmdParam() = default;

void FCCmdParam::parse(const char* commandLine)
{
    // Done before the null test, so a null command line leaves an empty list.
    m_tokens.removeAll();
    if (commandLine == nullptr)
        return;
    for (const CommandLineToken& piece : splitCommandLine(commandLine, std::strlen(commandLine))) {
        // Held here until the list accepts it, so the throw below frees it.
        std::unique_ptr<FCIdString> token(new FCIdString("", piece.isSwitch ? switchToken : valueToken));
        token->append(piece.text, static_cast<int>(piece.length));
        if (m_tokens.addTail(token.get(), FCOwnership::owned) == nullptr)
            throw NotEnoughMemoryException("FCCmdParam - parse");
        token.release();   // the list owns it now
    }
}
