#pragma once
// The harness's runner takes a program's result from this file when Wine's server kills
// the process on its way out (scripts/wine-run): test and benchmark programs write it as
// the last thing they do.

#include <cstdio>
#include <cstdlib>

namespace testsupport {

inline int reportRunResult(int result)
{
    const char* path = std::getenv("GAME_TEST_RESULT_FILE");
    if (path == nullptr || *path == '\0')
        return result;
    if (std::FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%d\n", result);
        std::fclose(file);
    }
    return result;
}

} // namespace testsupport
