/*
 * Runs foreign_sender_program with the messages encoded as arguments, then turns its exit code and
 * its answer file into results. The calling thread must go on dispatching messages meanwhile,
 * because a message sent to one of its windows completes only when this thread handles it.
 * ForeignAddresses prepares the pages whose addresses such messages can carry, each failing a
 * reader or writer in its own way, and frees them when it is destroyed.
 */
#include "support/ForeignSender.h"

#include "support/HostTestWindows.h"
#include "support/TestPaths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace testsupport {
namespace {

const DWORD pageBytes = 4096;
const DWORD senderLimitMs = 60000;

const char* wayName(ForeignMessage::Way way)
{
    switch (way) {
    case ForeignMessage::post:
        return "post";
    case ForeignMessage::send:
        return "send";
    default:
        return "thread";
    }
}

void* page(DWORD protection)
{
    return VirtualAlloc(nullptr, pageBytes, MEM_COMMIT | MEM_RESERVE, protection);
}

// The answers the sender wrote, one hexadecimal line each.
std::vector<LRESULT> readAnswers(const std::string& path)
{
    std::vector<LRESULT> answers;
    std::istringstream lines(readFileBytes(path));
    std::string line;
    while (std::getline(lines, line))
        answers.push_back(static_cast<LRESULT>(std::strtoul(line.c_str(), nullptr, 16)));
    return answers;
}

}   // namespace

bool deliverFromAnotherProcess(const std::vector<ForeignMessage>& messages, std::vector<LRESULT>* answers)
{
    std::string command = "\"" + exeDir() + "\\foreign_sender_program.exe\"";
    const std::string answerFile = scratchDir() + "\\foreign-answers.txt";
    if (answers != nullptr) {
        // Answers left by an earlier run would otherwise be read as this run's if the sender ended
        // before writing its own.
        DeleteFileA(answerFile.c_str());
        command += " \"answers=" + answerFile + "\"";
    }
    for (const ForeignMessage& message : messages) {
        char argument[96];
        // The numbers are hexadecimal without a prefix: message 0x10 posted to window 0x1a2b with
        // zero parameters becomes " post,1a2b,10,0,0".
        std::snprintf(argument, sizeof argument, " %s,%lx,%x,%lx,%lx", wayName(message.way),
            static_cast<unsigned long>(message.target), message.message, static_cast<unsigned long>(message.wParam),
            static_cast<unsigned long>(message.lParam));
        command += argument;
    }
    // CreateProcessA takes a pointer to non-const text, so the command line goes into a buffer of
    // its own with the terminator added by hand.
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    // The wait of 0 ms only polls the process, so the thread returns to its messages between looks
    // instead of blocking.
    bool ended = hosttest::HostWindows::pumpUntil(
        [&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, senderLimitMs);
    // Starts as a failure, so an exit code that cannot be fetched is not mistaken for success.
    DWORD undelivered = 1;
    if (ended)
        GetExitCodeProcess(process.hProcess, &undelivered);
    else
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Read even after a timeout, so there may be fewer answers than messages; the return value
    // tells whether the run was complete.
    if (answers != nullptr)
        *answers = readAnswers(answerFile);
    return ended && undelivered == 0;
}

ForeignAddresses::ForeignAddresses()
    : m_noAccess(page(PAGE_NOACCESS)), m_readOnly(page(PAGE_READWRITE)),
      m_reserved(VirtualAlloc(nullptr, pageBytes, MEM_RESERVE, PAGE_NOACCESS)), m_unterminated(page(PAGE_READWRITE)),
      m_pointing(page(PAGE_READWRITE))
{
    // The page is allocated writable so that it can be filled, and only then made read-only.
    // VirtualProtect needs somewhere to store the old protection, or it fails.
    std::memset(m_readOnly, readOnlyByte, pageBytes);
    DWORD old = 0;
    VirtualProtect(m_readOnly, pageBytes, PAGE_READONLY, &old);
    std::memset(m_unterminated, 'a', pageBytes);
    auto* words = static_cast<DWORD_PTR*>(m_pointing);
    // Whichever aligned word a reader takes as a pointer, it leads to the inaccessible page.
    for (DWORD i = 0; i < pageBytes / sizeof *words; ++i)
        words[i] = noAccess();
}

ForeignAddresses::~ForeignAddresses()
{
    // MEM_RELEASE demands a size of 0 and the address VirtualAlloc returned.
    VirtualFree(m_noAccess, 0, MEM_RELEASE);
    VirtualFree(m_readOnly, 0, MEM_RELEASE);
    VirtualFree(m_reserved, 0, MEM_RELEASE);
    VirtualFree(m_unterminated, 0, MEM_RELEASE);
    VirtualFree(m_pointing, 0, MEM_RELEASE);
}

bool ForeignAddresses::readOnlyIntact() const
{
    const auto* bytes = static_cast<const unsigned char*>(m_readOnly);
    for (DWORD i = 0; i < pageBytes; ++i) {
        if (bytes[i] != readOnlyByte)
            return false;
    }
    return true;
}

}   // namespace testsupport
