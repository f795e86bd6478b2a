# Resource scripts are UTF-8 like the sources; windres reads them as code page 65001 and
# stores their texts as UTF-16, which the system shows in code page 932 without loss.
# windres leaves no record of the files a script includes, so a script is rebuilt whenever
# any file beside it or of the program's resources changes (game.rc includes dialogs.rc).
# Files that resources name and the build makes (the click-wait animation) lie in
# GAME_GENERATED_RESOURCES, which every script may name them from.
set(GAME_GENERATED_RESOURCES "${CMAKE_BINARY_DIR}/generated-resources")
function(game_add_resources target rc_file)
  get_filename_component(_dir "${rc_file}" DIRECTORY)
  file(GLOB _included CONFIGURE_DEPENDS "${_dir}/*.rc" "${_dir}/*.h" "${CMAKE_SOURCE_DIR}/resources/*"
    "${CMAKE_SOURCE_DIR}/core/window/dialogs/MessageDialogIds.h")
  target_sources(${target} PRIVATE "${rc_file}")
  set_source_files_properties("${rc_file}" PROPERTIES
    COMPILE_OPTIONS "-c;65001;-I${_dir};-I${CMAKE_SOURCE_DIR};-I${GAME_GENERATED_RESOURCES}"
    OBJECT_DEPENDS "${_included};${GAME_GENERATED_RESOURCES}/click-mark.avi")
  add_dependencies(${target} game_generated_resources)
endfunction()

# Made by the host tools once they are built (cmake/Tools.cmake).
function(game_make_generated_resources)
  file(MAKE_DIRECTORY "${GAME_GENERATED_RESOURCES}")
  set(_mark "${GAME_GENERATED_RESOURCES}/click-mark.avi")
  game_tool_command(TOOL make-click-mark OUTPUT "${_mark}" ARGS "${_mark}")
  add_custom_target(game_generated_resources DEPENDS "${_mark}")
endfunction()
