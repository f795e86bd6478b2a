// The Diagnostic family and FCHeap, whose throwing flag turns a failed allocation into
// NotEnoughMemoryException.

#include "core/Diagnostic.h"
#include "core/FCHeap.h"

#include "support/DialogDriver.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <mmsystem.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// Follows ownership of the two texts through construction, copying, appending, setting and
// assignment. Each object needs buffers of its own, or a change to one would show in another.
TEST(Diagnostic, KeepsOwnCopiesOfItsTexts)
{
    std::string where = "FCString - append";
    Diagnostic diagnostic(where.c_str(), "ab");
    where[0] = 'X';
    EXPECT_STREQ(diagnostic.where(), "FCString - append");

    Diagnostic copy(diagnostic);
    copy.setMessage("changed");
    EXPECT_STREQ(diagnostic.message(), "ab");
    EXPECT_NE(copy.where(), diagnostic.where());

    // An empty or null addition changes nothing; the next one, "x", is joined directly without a
    // separator.
    diagnostic.appendMessage("");
    diagnostic.appendMessage(nullptr);
    EXPECT_STREQ(diagnostic.message(), "ab");
    diagnostic.appendMessage("x");
    EXPECT_STREQ(diagnostic.message(), "abx");
    // Null means "leave as it is" for both setters and does not clear the text.
    diagnostic.setWhere(nullptr);
    diagnostic.setMessage(nullptr);
    EXPECT_STREQ(diagnostic.where(), "FCString - append");
    EXPECT_STREQ(diagnostic.message(), "abx");

    copy = diagnostic;
    EXPECT_STREQ(copy.message(), "abx");
    // Built without texts, the object still has to accept an addition, with nothing to append to.
    Diagnostic noTexts(nullptr, nullptr);
    noTexts.appendMessage("only");
    EXPECT_STREQ(noTexts.message(), "only");
}

TEST(Diagnostic, SubclassesAreCaughtAsTheFamily)
{
    // Catching by reference to the base keeps the thrown type, which the dynamic_cast confirms;
    // catching by value would slice it to a plain Diagnostic.
    try {
        throw CannotLoadException("FCOasys - load", "a.dllがロードできません");
    } catch (const Diagnostic& caught) {
        EXPECT_STREQ(caught.where(), "FCOasys - load");
        EXPECT_NE(dynamic_cast<const CannotLoadException*>(&caught), nullptr);
    }
    NotEnoughMemoryException memory("random");
    EXPECT_STREQ(memory.message(), "メモリが足りません！");
    ExitScenarioException exit;
    EXPECT_STREQ(exit.where(), "ExitOasysScenario");
    EXPECT_STREQ(exit.message(), "シナリオが強制終了されました");
}

TEST(Diagnostic, ReportShowsMessageUnderItsContext)
{
    Diagnostic diagnostic("FCBit", "添え字が適正な範囲を超えています");
    // The driver has to exist before report() is called, because a modal box blocks this thread
    // until a button is pressed.
    testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
    diagnostic.report();
    EXPECT_TRUE(driver.sawDialog());
    EXPECT_EQ(driver.title(), "FCBit");
    EXPECT_EQ(driver.text(), "添え字が適正な範囲を超えています");
}

TEST(Diagnostic, WhateverAThreadCaughtIsReportedAsADiagnostic)
{
    struct Case {
        const char* name;
        std::exception_ptr fault;
        const char* title;
        const char* text;
    };
    // A Diagnostic brings its own title. The others have none and get the context passed to
    // reportFault, here "thread"; the text comes from what() only for a general std::exception,
    // while bad_alloc and foreign types get fixed messages.
    const Case cases[] = {
        {"Diagnostic", std::make_exception_ptr(CannotReadException("FCFile - read", "読めません")), "FCFile - read",
            "読めません"},
        {"bad_alloc", std::make_exception_ptr(std::bad_alloc()), "thread", "メモリが足りません！"},
        {"std::exception", std::make_exception_ptr(std::runtime_error("a runtime failure")), "thread",
            "a runtime failure"},
        {"int", std::make_exception_ptr(7), "thread", "予期しない例外が発生しました"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
        reportFault(c.fault, "thread", nullptr);
        EXPECT_TRUE(driver.sawDialog());
        EXPECT_EQ(driver.title(), c.title);
        EXPECT_EQ(driver.text(), c.text);
    }
    // An exit of the scenario and no fault at all show nothing (the watchdog fails a box).
    reportFault(std::make_exception_ptr(ExitScenarioException()), "thread", nullptr);
    // A null exception_ptr must not be rethrown, so this case has to be sorted out before the
    // fault is examined.
    reportFault(std::exception_ptr(), "thread", nullptr);
}

TEST(Diagnostic, ExitScenarioReportsSilently)
{
    ExitScenarioException exit;
    // Called through the base class to show that the silent variant is chosen by the object's real
    // type.
    Diagnostic& asFamily = exit;
    DWORD before = timeGetTime();
    asFamily.report();   // no box: the watchdog would fail the program
    DWORD elapsed = timeGetTime() - before;
    // Reporting takes time even without a box: at least 180 ms, and less than two seconds.
    EXPECT_GE(elapsed, 180u);
    EXPECT_LT(elapsed, 2000u);
}

TEST(FCHeap, FailsQuietlyOrThrowsAsAsked)
{
    // Sixteen bytes short of 4 GB, more than a 32-bit process can get in one block, so the
    // allocation fails reliably.
    const std::size_t impossible = 0xFFFFFFF0u;
    EXPECT_EQ(FCHeap::malloc(impossible, 0), nullptr);
    try {
        FCHeap::malloc(impossible, FCHeap::throwOnFailure);
        ADD_FAILURE() << "no exception";
    } catch (const NotEnoughMemoryException& failure) {
        EXPECT_STREQ(failure.where(), "FCHeap - malloc");
        EXPECT_STREQ(failure.message(), "メモリが足りません！");
    }

    // The two flags are bits and can be combined.
    unsigned char* zeroed =
        static_cast<unsigned char*>(FCHeap::malloc(64, FCHeap::zeroMemory | FCHeap::throwOnFailure));
    ASSERT_NE(zeroed, nullptr);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(zeroed[i], 0);
    // Freeing answers nonzero on success and zero for a null pointer.
    EXPECT_NE(FCHeap::free(zeroed, 0), 0);
    EXPECT_EQ(FCHeap::free(nullptr, 0), 0);
    freeHeapPointer(nullptr);
    freeHeapPointer(FCHeap::malloc(8, 0));
}

} // namespace
