# The cross-built libraries from scripts/build-deps, as imported targets.
set(GAME_DEPS_PREFIX "/var/cache/game-deps/current" CACHE PATH "Cross-built dependency prefix")
if(NOT EXISTS "${GAME_DEPS_PREFIX}/.complete")
  message(FATAL_ERROR "No dependency build at ${GAME_DEPS_PREFIX}: run scripts/setup")
endif()

function(game_import_static name lib)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    IMPORTED_LOCATION "${GAME_DEPS_PREFIX}/lib/${lib}"
    INTERFACE_INCLUDE_DIRECTORIES "${GAME_DEPS_PREFIX}/include")
endfunction()

game_import_static(dep_zlib libz.a)
game_import_static(dep_png libpng16.a)
set_property(TARGET dep_png APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${GAME_DEPS_PREFIX}/include/libpng16")
set_property(TARGET dep_png PROPERTY INTERFACE_LINK_LIBRARIES dep_zlib)
game_import_static(dep_jpeg libjpeg.a)
game_import_static(dep_ogg libogg.a)
game_import_static(dep_vorbis libvorbis.a)
set_property(TARGET dep_vorbis PROPERTY INTERFACE_LINK_LIBRARIES dep_ogg)
game_import_static(dep_vorbisfile libvorbisfile.a)
set_property(TARGET dep_vorbisfile PROPERTY INTERFACE_LINK_LIBRARIES dep_vorbis)
game_import_static(dep_vorbisenc libvorbisenc.a)
set_property(TARGET dep_vorbisenc PROPERTY INTERFACE_LINK_LIBRARIES dep_vorbis)

add_library(dep_mpg123 SHARED IMPORTED GLOBAL)
set_target_properties(dep_mpg123 PROPERTIES
  IMPORTED_LOCATION "${GAME_DEPS_PREFIX}/bin/libmpg123-0.dll"
  IMPORTED_IMPLIB "${GAME_DEPS_PREFIX}/lib/libmpg123.dll.a"
  INTERFACE_INCLUDE_DIRECTORIES "${GAME_DEPS_PREFIX}/include")
