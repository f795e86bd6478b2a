/*
 * Loads a DLL from the test program's directory and checks that exceptions and heap objects can
 * pass between the two. The fixture loads the module before each test and frees it afterwards, and
 * the tests look up its exports by name. They throw through the module's frame, throw from inside
 * it, and free objects on the other side from where they were made.
 */
#include "fixtures/modules/CrossModuleProbe.h"
#include "support/TestPaths.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

// Scenario DLLs call back into the engine, which may throw; the exception must unwind the
// DLL's frames and be caught by the engine. Objects cross modules in both directions.

namespace {

class CrossModule : public testing::Test {
protected:
    void SetUp() override
    {
        std::string path = testsupport::exeDir() + "\\throwing_callback_module.dll";
        m_module = LoadLibraryA(path.c_str());
        ASSERT_NE(m_module, nullptr) << path;
    }
    void TearDown() override
    {
        if (m_module != nullptr)
            FreeLibrary(m_module);
    }
    // Gives null for a name that is not exported, so the tests assert the result before calling
    // it.
    template <typename Proc> Proc proc(const char* name)
    {
        return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
    }

    HMODULE m_module = nullptr;
};

void throwProgramFault(void* message)
{
    throw ProgramFault(static_cast<const char*>(message));
}

} // namespace

TEST_F(CrossModule, ProgramExceptionUnwindsThroughModuleFrame)
{
    auto run = proc<RunWithCallbackProc>("RUN_WITH_CALLBACK");
    ASSERT_NE(run, nullptr);
    int unwound = 0;
    // Stays -1 because the exception leaves run before its result can be assigned.
    int result = -1;
    try {
        result = run(throwProgramFault, const_cast<char*>("from the program"), &unwound);
        FAIL() << "the exception did not come back";
    } catch (const ProgramFault& fault) {
        EXPECT_STREQ(fault.what(), "from the program");
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(unwound, 1) << "the module's frame was not unwound";
}

TEST_F(CrossModule, ModuleExceptionIsCaughtByItsTypeInTheProgram)
{
    auto throwFromModule = proc<ThrowFromModuleProc>("THROW_FROM_MODULE");
    ASSERT_NE(throwFromModule, nullptr);
    EXPECT_THROW(throwFromModule("from the module"), ModuleFault);
}

TEST_F(CrossModule, ObjectsAreFreedAcrossModules)
{
    auto makeObject = proc<MakeObjectProc>("MAKE_OBJECT");
    auto deleteString = proc<DeleteStringProc>("DELETE_STRING");
    ASSERT_NE(makeObject, nullptr);
    ASSERT_NE(deleteString, nullptr);

    int destroyed = 0;
    CrossModuleObject* object = makeObject(&destroyed);
    // Growing the payload can allocate in the program what the module's object then owns, so both
    // sides must share one heap.
    object->m_payload += "grown in the program";
    delete object;
    EXPECT_EQ(destroyed, 1);

    // 4096 characters do not fit inside the string object, so a separate heap block crosses over
    // too.
    deleteString(new std::string(4096, 'y'));
}
