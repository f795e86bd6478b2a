# A game's pictures and sounds turned into the engine's formats as the game builds, by the
# package's host tools. <target> gathers them: made on its first use, built by default, so
# that the target that lays out the game's folder can depend on it. A relative <source> is
# taken in the current source folder, a relative <output> in the current build folder; the
# output's folder is made, and the output is made again when its source or the tool changes.
#
# game_picture(<target> <source> <output> [ALPHA <plane>] [LEVELS 17|256] [CODING raw|ring|lzss2]
#              [KEY <key>])
# makes an MCG or a GYU picture, by the output's extension, from a PNG or a BMP of 8, 24 or
# 32 bits (a PNG becomes 24 bits). A GYU takes its alpha plane from ALPHA, an 8-bit BMP of
# the picture's size whose indexes are the levels (0..16, or 0..255 with LEVELS 256), or else
# from the PNG's alpha channel (kept in 256 levels, or rounded to 17 with LEVELS 17); CODING
# packs its colour plane (ring by default) and KEY scrambles the packed plane with that key.
# An MCG has no alpha plane: a PNG that is not opaque throughout is refused for it.
#
# game_sound(<target> <source> <output> [ADPCM])
# makes a "v" sound file from a 16-bit PCM WAVE file, stereo at 44100 Hz or mono at 44100 or
# 22050 Hz: raw samples, or mono as IMA ADPCM with ADPCM.
function(game_picture target source output)
  cmake_parse_arguments(PARSE_ARGV 3 _picture "" "ALPHA;LEVELS;CODING;KEY" "")
  _game_asset_paths(_source _output "${source}" "${output}")
  set(_arguments "")
  set(_depends "${_source}")
  if(_picture_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "game_picture: unknown arguments ${_picture_UNPARSED_ARGUMENTS}")
  endif()
  if(_picture_ALPHA)
    get_filename_component(_alpha "${_picture_ALPHA}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND _arguments --alpha "${_alpha}")
    list(APPEND _depends "${_alpha}")
  endif()
  foreach(_option LEVELS CODING KEY)
    if(DEFINED _picture_${_option})
      string(TOLOWER "${_option}" _name)
      list(APPEND _arguments --${_name} "${_picture_${_option}}")
    endif()
  endforeach()
  _game_asset_command(${target} make-picture "${_output}" "${_depends}" "${_source}" "${_output}" ${_arguments})
endfunction()

function(game_sound target source output)
  cmake_parse_arguments(PARSE_ARGV 3 _sound "ADPCM" "" "")
  if(_sound_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "game_sound: unknown arguments ${_sound_UNPARSED_ARGUMENTS}")
  endif()
  _game_asset_paths(_source _output "${source}" "${output}")
  set(_coding pcm)
  if(_sound_ADPCM)
    set(_coding adpcm)
  endif()
  _game_asset_command(${target} make-v "${_output}" "${_source}" "${_source}" "${_output}" ${_coding})
endfunction()

function(_game_asset_paths source_out output_out source output)
  get_filename_component(_source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(_output "${output}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(${source_out} "${_source}" PARENT_SCOPE)
  set(${output_out} "${_output}" PARENT_SCOPE)
endfunction()

# <output> made by the tool game::<tool> with the arguments; <target> depends on it.
function(_game_asset_command target tool output depends)
  get_filename_component(_folder "${output}" DIRECTORY)
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${_folder}"
    COMMAND game::${tool} ${ARGN}
    DEPENDS ${depends} "$<TARGET_FILE:game::${tool}>"
    COMMENT "Making ${output} with ${tool}"
    VERBATIM)
  if(NOT TARGET ${target})
    add_custom_target(${target} ALL)
  endif()
  target_sources(${target} PRIVATE "${output}")
endfunction()
