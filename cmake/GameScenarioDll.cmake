# game_scenario_dll(<target> <sources>... [OUTPUT_NAME <name>])
# makes a game's resident or scenario DLL, <name>.dll (the target's name by default, never
# with a "lib" prefix, so that ZEKO.ini and the entries name it as it is): built against
# the class library with its options (UTF-8 sources whose narrow literals are Shift-JIS at
# run time, its include root and Windows version) and linked with the shared GCC runtime,
# since exceptions and objects cross between the DLL and game.exe.
function(game_scenario_dll target)
  cmake_parse_arguments(PARSE_ARGV 1 _dll "" "OUTPUT_NAME" "")
  add_library(${target} SHARED ${_dll_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE game::gamelib)
  set_target_properties(${target} PROPERTIES PREFIX "" CXX_EXTENSIONS ON)
  if(_dll_OUTPUT_NAME)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME "${_dll_OUTPUT_NAME}")
  endif()
endfunction()
