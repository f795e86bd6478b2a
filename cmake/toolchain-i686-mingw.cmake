# Cross build for 32-bit Windows with the mingw-w64 posix-thread compilers: the engine's
# build, and a game's own build against the installed package, which carries this file.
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
