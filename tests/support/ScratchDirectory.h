#pragma once
// Makes a scratch folder of the test program the current directory for one test, with a
// sentinel file in it, and puts the old current directory back afterwards.

#include "support/TestPaths.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <string>

class InScratchDirectory : public testing::Test {
protected:
    void SetUp() override
    {
        char previous[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, previous);
        m_previous = previous;
        m_directory = testsupport::scratchDir() + "\\current";
        CreateDirectoryA(m_directory.c_str(), nullptr);
        CloseHandle(CreateFileA((m_directory + "\\sentinel").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(SetCurrentDirectoryA(m_directory.c_str()));
        char current[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, current);   // the scratch path holds a ".."
        m_directory = current;
    }
    void TearDown() override { SetCurrentDirectoryA(m_previous.c_str()); }

    std::string m_previous;
    std::string m_directory;   // the current directory, without its trailing backslash
};
