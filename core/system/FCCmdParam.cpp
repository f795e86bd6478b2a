#include "core/system/FCCmdParam.h"

#include "core/Diagnostic.h"

#include "core/Win32.h"

#include <memory>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

const char* skipBlanks(const char* p)
{
    while (isBlank(*p))
        ++p;
    return p;
}

const char* toBlankOrEnd(const char* p)
{
    while (*p != 0 && !isBlank(*p))
        p = CharNextA(p);
    return p;
}

} // namespace

FCCmdParam::FCCmdParam()
    : m_reserved(0)
{
}

FCCmdParam::~FCCmdParam() = default;

void FCCmdParam::parse(const char* commandLine)
{
    m_tokens.removeAll();
    if (commandLine == nullptr)
        return;
    const char* p = skipBlanks(commandLine);
    for (;;) {
        const char* start = p;
        const char* end = p;
        int id = valueToken;
        if (*p == '"') {
            ++p;
            if (*p == 0)
                return;   // a quote at the very end gives no token
            if (*p == '"') {
                start = end = p;   // two quotes: an empty value
                ++p;
            } else {
                start = p;
                while (*p != 0 && *p != '"')
                    p = CharNextA(p);
                end = p;
                // A value without its closing quote takes the rest of the line. After a
                // closing quote one more character is passed over, but never the end.
                if (*p == '"') {
                    ++p;
                    if (*p != 0)
                        p = CharNextA(p);
                }
            }
        } else if (*p == '/') {
            ++p;
            if (*p == 0)
                return;   // a lone slash at the end gives no token
            start = p;
            p = end = toBlankOrEnd(p);
            id = switchToken;
        } else if (*p != 0) {
            p = end = toBlankOrEnd(p);
        } else {
            return;
        }
        p = skipBlanks(p);
        std::unique_ptr<FCIdString> token(new FCIdString("", id));
        token->append(start, static_cast<int>(end - start));
        if (m_tokens.addTail(token.get(), FCOwnership::owned) == nullptr)
            throw NotEnoughMemoryException("FCCmdParam - parse");
        token.release();   // the list owns it now
    }
}
