# The cross-built libraries from scripts/build-deps, as imported targets.
set(GAME_DEPS_PREFIX "/var/cache/game-deps/current" CACHE PATH "Cross-built dependency prefix")
if(NOT EXISTS "${GAME_DEPS_PREFIX}/.complete")
  message(FATAL_ERROR "No dependency build at ${GAME_DEPS_PREFIX}: run scripts/setup")
endif()

include(cmake/GameDependencies.cmake)
game_import_dependencies("${GAME_DEPS_PREFIX}")
# Only the tests and benchmarks encode and read whole Vorbis files.
game_import_static(game::vorbisfile libvorbisfile.a "${GAME_DEPS_PREFIX}")
set_property(TARGET game::vorbisfile PROPERTY INTERFACE_LINK_LIBRARIES game::vorbis)
game_import_static(game::vorbisenc libvorbisenc.a "${GAME_DEPS_PREFIX}")
set_property(TARGET game::vorbisenc PROPERTY INTERFACE_LINK_LIBRARIES game::vorbis)
