#pragma once
// Takes the place of the shell for the links the program opens, for as long as it lives:
// what would have been opened is recorded with the owner window it was given, and no
// browser is ever started by a test. It can answer as a shell that could not open a link.

#include "core/system/UxLinkOpener.h"

#include <string>
#include <vector>

namespace testsupport {

class LinkRecorder : public UxLinkOpener::Sink {
public:
    LinkRecorder() { UxLinkOpener::setSink(this); }
    ~LinkRecorder() override { UxLinkOpener::setSink(nullptr); }
    LinkRecorder(const LinkRecorder&) = delete;
    LinkRecorder& operator=(const LinkRecorder&) = delete;

    bool execute(HWND owner, const char* target) override
    {
        m_opened.push_back(target);
        m_owners.push_back(owner);
        return m_opens;
    }
    void failToOpen() { m_opens = false; }
    // Read after the dialog that opened them has ended (they are written on its thread).
    const std::vector<std::string>& opened() const { return m_opened; }
    const std::vector<HWND>& owners() const { return m_owners; }

private:
    std::vector<std::string> m_opened;
    std::vector<HWND> m_owners;
    bool m_opens = true;
};

} // namespace testsupport
