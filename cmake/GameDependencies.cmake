# The class library's dependency libraries as imported targets game::zlib, game::png,
# game::jpeg, game::ogg, game::vorbis and game::mpg123, from a prefix laid out as
# scripts/build-deps and the installed package lay them out: headers in include/, static
# libraries and libmpg123's import library in lib/, its DLL in bin/. Shared by the build
# tree and the installed package, so that the class library links the same way in both.
function(game_import_static name library prefix)
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES
    IMPORTED_LOCATION "${prefix}/lib/${library}"
    INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include")
endfunction()

function(game_import_dependencies prefix)
  game_import_static(game::zlib libz.a "${prefix}")
  game_import_static(game::png libpng16.a "${prefix}")
  set_property(TARGET game::png APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include/libpng16")
  set_property(TARGET game::png PROPERTY INTERFACE_LINK_LIBRARIES game::zlib)
  game_import_static(game::jpeg libjpeg.a "${prefix}")
  game_import_static(game::ogg libogg.a "${prefix}")
  game_import_static(game::vorbis libvorbis.a "${prefix}")
  set_property(TARGET game::vorbis PROPERTY INTERFACE_LINK_LIBRARIES game::ogg)

  add_library(game::mpg123 SHARED IMPORTED)
  set_target_properties(game::mpg123 PROPERTIES
    IMPORTED_LOCATION "${prefix}/bin/libmpg123-0.dll"
    IMPORTED_IMPLIB "${prefix}/lib/libmpg123.dll.a"
    INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include")
endfunction()

