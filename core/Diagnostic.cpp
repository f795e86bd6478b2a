// The failure texts: construction, copies and the text operations. Pure, so that the
// native build of the readers throws and catches the same family; the reports, which show
// message boxes, are in DiagnosticReport.cpp.

#include "core/Diagnostic.h"

#include "core/FCHeap.h"

#include <cstring>

namespace {

// A heap copy of text, or null when there is no text or no memory: a failure report must
// not fail itself.
char* duplicate(const char* text)
{
    if (text == nullptr)
        return nullptr;
    std::size_t bytes = std::strlen(text) + 1;
    char* copy = static_cast<char*>(FCHeap::malloc(bytes, 0));
    if (copy != nullptr)
        std::memcpy(copy, text, bytes);
    return copy;
}

void replace(char*& field, const char* text)
{
    if (text == nullptr)
        return;
    char* copy = duplicate(text);
    freeHeapPointer(field);
    field = copy;
}

} // namespace

Diagnostic::Diagnostic(const char* where, const char* message)
    : m_where(duplicate(where)), m_message(duplicate(message))
{
}

Diagnostic::Diagnostic(const Diagnostic& other)
    : m_where(duplicate(other.m_where)), m_message(duplicate(other.m_message))
{
}

Diagnostic& Diagnostic::operator=(const Diagnostic& other)
{
    if (this != &other) {
        char* where = duplicate(other.m_where);
        char* message = duplicate(other.m_message);
        freeHeapPointer(m_where);
        freeHeapPointer(m_message);
        m_where = where;
        m_message = message;
    }
    return *this;
}

Diagnostic::~Diagnostic()
{
    freeHeapPointer(m_where);
    freeHeapPointer(m_message);
}

const char* Diagnostic::where() const
{
    return m_where;
}

void Diagnostic::setWhere(const char* text)
{
    replace(m_where, text);
}

const char* Diagnostic::message() const
{
    return m_message;
}

void Diagnostic::setMessage(const char* text)
{
    replace(m_message, text);
}

void Diagnostic::appendMessage(const char* text)
{
    if (text == nullptr || *text == '\0')
        return;
    std::size_t oldBytes = m_message != nullptr ? std::strlen(m_message) : 0;
    std::size_t addedBytes = std::strlen(text);
    char* joined = static_cast<char*>(FCHeap::malloc(oldBytes + addedBytes + 1, 0));
    if (joined == nullptr)
        return;
    if (oldBytes != 0)
        std::memcpy(joined, m_message, oldBytes);
    std::memcpy(joined + oldBytes, text, addedBytes + 1);
    setMessage(joined);
    freeHeapPointer(joined);
}

NotEnoughMemoryException::NotEnoughMemoryException(const char* where)
    : Diagnostic(where, "メモリが足りません！")
{
}

ExitScenarioException::ExitScenarioException()
    : Diagnostic("ExitOasysScenario", "シナリオが強制終了されました")
{
}
