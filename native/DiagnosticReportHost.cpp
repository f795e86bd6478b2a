// The Diagnostic family's reports on the host, where there is no message box: the caption
// and the text go to the standard error stream.

#include "core/Diagnostic.h"

#include <cstdio>

void Diagnostic::report(HWND)
{
    std::fprintf(stderr, "%s: %s\n", m_where != nullptr ? m_where : "", m_message != nullptr ? m_message : "");
}

void Diagnostic::report()
{
    report(nullptr);
}

void ExitScenarioException::report(HWND)
{
}
