#pragma once
// The failure type of the whole system: a "Class - method" context (the caption of its
// message box) and a Japanese message. Thrown by value, caught by reference; the subclasses
// differ only by their catch identity (ExitScenarioException also by how it reports).
// No Windows header: pure code throws these too.

#include "core/LayoutCheck.h"

#include <exception>

struct HWND__;
typedef HWND__* HWND;   // as the Windows headers declare it under STRICT

class Diagnostic {
public:
    Diagnostic(const char* where, const char* message);   // copies both texts
    Diagnostic(const Diagnostic& other);                  // duplicates both texts
    Diagnostic& operator=(const Diagnostic& other);

    // Slots in table order.
    virtual ~Diagnostic();
    // A task-modal, set-foreground box with OK: text = message, caption = where.
    virtual void report(HWND owner);
    virtual void report();   // without owner
    virtual const char* where() const;
    virtual void setWhere(const char* text);     // null is ignored
    virtual const char* message() const;
    virtual void setMessage(const char* text);   // null is ignored
    virtual void appendMessage(const char* text);   // null or empty is ignored

protected:
    char* m_where;     // owned copy; null when it could not be allocated
    char* m_message;   // owned copy; null when it could not be allocated

private:
    friend struct LayoutCheck<Diagnostic>;
};
template<> struct LayoutCheck<Diagnostic> {
    LAYOUT_SIZE(Diagnostic, 12);
    LAYOUT_OFFSET(Diagnostic, m_where, 4);
    LAYOUT_OFFSET(Diagnostic, m_message, 8);
};

// Every failed allocation. The message is always "メモリが足りません！".
class NotEnoughMemoryException : public Diagnostic {
public:
    explicit NotEnoughMemoryException(const char* where);
    NotEnoughMemoryException(const char* where, const char* message) : Diagnostic(where, message) {}
};
template<> struct LayoutCheck<NotEnoughMemoryException> {
    LAYOUT_SIZE(NotEnoughMemoryException, 12);
};

// An index outside its range (bit sets).
class OutOfBoundException : public Diagnostic {
public:
    OutOfBoundException(const char* where, const char* message) : Diagnostic(where, message) {}
};
template<> struct LayoutCheck<OutOfBoundException> {
    LAYOUT_SIZE(OutOfBoundException, 12);
};

// A file the user gave up opening, reading or writing; the message names the file.
class CannotOpenException : public Diagnostic {
public:
    CannotOpenException(const char* where, const char* message) : Diagnostic(where, message) {}
};
template<> struct LayoutCheck<CannotOpenException> {
    LAYOUT_SIZE(CannotOpenException, 12);
};

class CannotReadException : public Diagnostic {
public:
    CannotReadException(const char* where, const char* message) : Diagnostic(where, message) {}
};
template<> struct LayoutCheck<CannotReadException> {
    LAYOUT_SIZE(CannotReadException, 12);
};

class CannotWriteException : public Diagnostic {
public:
    CannotWriteException(const char* where, const char* message) : Diagnostic(where, message) {}
};
template<> struct LayoutCheck<CannotWriteException> {
    LAYOUT_SIZE(CannotWriteException, 12);
};

// A scenario DLL that cannot be loaded.
class CannotLoadException : public Diagnostic {
public:
    CannotLoadException(const char* where, const char* message) : Diagnostic(where, message) {}
};
template<> struct LayoutCheck<CannotLoadException> {
    LAYOUT_SIZE(CannotLoadException, 12);
};

// The scenario was ended from outside (the player closed the game); reported silently.
class ExitScenarioException : public Diagnostic {
public:
    ExitScenarioException();   // "ExitOasysScenario", "シナリオが強制終了されました"

    void report(HWND owner) override;   // shows nothing; sleeps 200 ms
    using Diagnostic::report;
};
template<> struct LayoutCheck<ExitScenarioException> {
    LAYOUT_SIZE(ExitScenarioException, 12);
};

// Reports what a thread's outermost code caught, so that no failure ends the program from a
// thread with nothing above it: a Diagnostic reports itself (an ExitScenarioException
// silently); std::bad_alloc becomes NotEnoughMemoryException, another std::exception a
// Diagnostic with its text, anything else an unexpected exception, each under `where`.
void reportFault(const std::exception_ptr& fault, const char* where, HWND owner);

// As reportFault, except that a file the player gave up opening (CannotOpenException) was
// reported by the file layer's own box already, and nothing more is shown for it.
void reportFaultOnce(const std::exception_ptr& fault, const char* where, HWND owner);
