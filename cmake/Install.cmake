# What `cmake --install` lays out for a studio that builds its game outside this tree:
#   bin/             game.exe and the DLLs that ship beside it; the host's asset tools that
#                    turn a studio's pictures and sounds into the engine's formats
#                    (make-picture, make-v), and game-run, which runs a game's folder
#   include/         the class library's headers (included from their root, as in the tree)
#                    and those of the libraries it uses
#   lib/             the class library libgamelib.a and the libraries it links
#   lib/cmake/game/  the package (find_package(game CONFIG)) and the cross toolchain file
#   share/game/      what game-run sets its Wine prefix up with
set(_package lib/cmake/game)

set_target_properties(game_flags PROPERTIES EXPORT_NAME flags)
set_target_properties(game PROPERTIES EXPORT_NAME program)
install(TARGETS gamelib game_flags game EXPORT game-targets
  RUNTIME DESTINATION bin
  ARCHIVE DESTINATION lib)
install(FILES ${GAME_RUNTIME_DLLS} DESTINATION bin)
install(EXPORT game-targets NAMESPACE game:: DESTINATION ${_package})

install(DIRECTORY core graphics sound engine shell DESTINATION include FILES_MATCHING PATTERN "*.h")
install(DIRECTORY "${GAME_DEPS_PREFIX}/include/" DESTINATION include
  PATTERN out123.h EXCLUDE PATTERN syn123.h EXCLUDE)
set(_libraries "")
foreach(_library libz.a libpng16.a libjpeg.a libogg.a libvorbis.a libmpg123.dll.a)
  list(APPEND _libraries "${GAME_DEPS_PREFIX}/lib/${_library}")
endforeach()
install(FILES ${_libraries} DESTINATION lib)

set(GAME_RUNTIME_DLL_NAMES "")
foreach(_dll IN LISTS GAME_RUNTIME_DLLS)
  get_filename_component(_name "${_dll}" NAME)
  list(APPEND GAME_RUNTIME_DLL_NAMES "${_name}")
endforeach()
# The host tools a studio's build runs through game_picture and game_sound (built with the
# program, whose click mark one of the tools makes), and the run command with the files it
# sets its Wine prefix up from.
set(GAME_ASSET_TOOLS make-picture make-v)
configure_file(cmake/game-config.cmake.in "${CMAKE_BINARY_DIR}/package/game-config.cmake" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/package/game-config.cmake" cmake/GameDependencies.cmake
  cmake/GameScenarioDll.cmake cmake/GameAssets.cmake cmake/toolchain-i686-mingw.cmake DESTINATION ${_package})

list(TRANSFORM GAME_ASSET_TOOLS PREPEND "${GAME_TOOLS_BIN}/" OUTPUT_VARIABLE _tools)
install(PROGRAMS ${_tools} scripts/game-run DESTINATION bin)
install(FILES scripts/wine-env scripts/wine-prefix.reg scripts/wine-prefix-paced.reg DESTINATION share/game)
