#pragma once
// Takes the place of the shell for the links the program opens, for as long as it lives:
// what would have been opened is recorded, and no browser is ever started by a test.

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

    bool execute(HWND, const char* target) override
    {
        m_opened.push_back(target);
        return true;
    }
    // Read after the dialog that opened them has ended (they are written on its thread).
    const std::vector<std::string>& opened() const { return m_opened; }

private:
    std::vector<std::string> m_opened;
};

} // namespace testsupport
