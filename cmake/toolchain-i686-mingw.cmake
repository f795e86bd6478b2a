# Cross build for 32-bit Windows with the mingw-w64 posix-thread compilers.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(GAME_MINGW_HOST i686-w64-mingw32)
set(CMAKE_C_COMPILER ${GAME_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GAME_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${GAME_MINGW_HOST}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GAME_MINGW_HOST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Tests and tools run under Wine through a wrapper that applies the time limit.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
