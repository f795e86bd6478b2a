# The host tools of tools/: a project of their own, configured and built with the host
# compiler before anything of the cross build that runs them. BUILD_ALWAYS lets the inner
# build see every change to a tool or to the pure code it links; it is quick when nothing
# changed.
include(ExternalProject)

set(GAME_TOOLS_DIR "${CMAKE_BINARY_DIR}/tools-host")
set(GAME_TOOLS_BIN "${GAME_TOOLS_DIR}/bin")

file(GLOB _game_tool_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/*.cpp")
set(_game_tool_programs "")
foreach(_src IN LISTS _game_tool_sources)
  get_filename_component(_name "${_src}" NAME_WE)
  list(APPEND _game_tool_programs "${GAME_TOOLS_BIN}/${_name}")
endforeach()

ExternalProject_Add(game_tools
  SOURCE_DIR "${CMAKE_SOURCE_DIR}/tools"
  BINARY_DIR "${GAME_TOOLS_DIR}"
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release -Wno-dev
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${_game_tool_programs}
  USES_TERMINAL_BUILD OFF)

# game_tool_command(TOOL <name> OUTPUT <files>... [ARGS <arguments>...] [DEPENDS <files>...])
# makes OUTPUT at build time by running the host tool tools/<name>.cpp with ARGS; the
# outputs are made again when the tool changes.
function(game_tool_command)
  cmake_parse_arguments(PARSE_ARGV 0 _tool "" "TOOL" "OUTPUT;ARGS;DEPENDS")
  if(NOT EXISTS "${CMAKE_SOURCE_DIR}/tools/${_tool_TOOL}.cpp")
    message(FATAL_ERROR "game_tool_command: no tool tools/${_tool_TOOL}.cpp")
  endif()
  add_custom_command(OUTPUT ${_tool_OUTPUT}
    COMMAND "${GAME_TOOLS_BIN}/${_tool_TOOL}" ${_tool_ARGS}
    DEPENDS game_tools "${GAME_TOOLS_BIN}/${_tool_TOOL}" ${_tool_DEPENDS}
    COMMENT "Making ${_tool_OUTPUT} with ${_tool_TOOL}"
    VERBATIM)
endfunction()

# The Japanese face the tools draw their pictures' labels with (installed by scripts/setup).
set(GAME_LABEL_FONT /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf)
if(NOT EXISTS "${GAME_LABEL_FONT}")
  message(FATAL_ERROR "${GAME_LABEL_FONT} is missing: run scripts/setup")
endif()
