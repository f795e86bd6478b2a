#pragma once
// Another program that hands this one's windows and threads their own messages, with
// addresses that mean nothing here (foreign_sender_program, started as a process of its
// own), and the kinds of address such a program may give: none mapped, reserved but never
// committed, memory that may not be touched, read-only memory, a text without its end, and
// a record whose every word points at memory that may not be touched.

#include "core/Win32.h"

#include <vector>

namespace testsupport {

struct ForeignMessage {
    enum Way { post, send, thread };
    Way way;
    DWORD_PTR target;   // a window, or a thread id
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Delivers the messages in order from another process while this thread serves its
// windows; true when every one was delivered (sent ones answered) in time. With answers,
// each message's answer there (0 for a posted one).
bool deliverFromAnotherProcess(const std::vector<ForeignMessage>& messages, std::vector<LRESULT>* answers = nullptr);

// Pages of this process that no request may read or write through.
class ForeignAddresses {
public:
    enum : unsigned char { readOnlyByte = 0x5A };
    ForeignAddresses();
    ~ForeignAddresses();
    ForeignAddresses(const ForeignAddresses&) = delete;
    ForeignAddresses& operator=(const ForeignAddresses&) = delete;

    DWORD_PTR unmapped() const { return 0x10; }
    DWORD_PTR noAccess() const { return reinterpret_cast<DWORD_PTR>(m_noAccess); }
    DWORD_PTR readOnly() const { return reinterpret_cast<DWORD_PTR>(m_readOnly); }
    DWORD_PTR reserved() const { return reinterpret_cast<DWORD_PTR>(m_reserved); }
    DWORD_PTR unterminated() const { return reinterpret_cast<DWORD_PTR>(m_unterminated); }
    DWORD_PTR pointing() const { return reinterpret_cast<DWORD_PTR>(m_pointing); }

    // Where no record may be written (the read-only page among them) or read.
    std::vector<DWORD_PTR> unwritable() const { return {unmapped(), noAccess(), readOnly(), reserved()}; }
    // Where no text may be read: unreadable, or a page of text that never ends.
    std::vector<DWORD_PTR> noText() const { return {unmapped(), noAccess(), reserved(), unterminated()}; }
    // The read-only page holds readOnlyByte throughout still.
    bool readOnlyIntact() const;

private:
    void* m_noAccess;       // owned
    void* m_readOnly;       // owned
    void* m_reserved;       // owned; address space only
    void* m_unterminated;   // owned; a page of 'a'
    void* m_pointing;       // owned; a page of words, each noAccess()
};

}   // namespace testsupport
