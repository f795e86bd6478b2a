# Resource scripts are UTF-8 like the sources; windres reads them as code page 65001 and
# stores their texts as UTF-16, which the system shows in code page 932 without loss.
function(game_add_resources target rc_file)
  get_filename_component(_dir "${rc_file}" DIRECTORY)
  target_sources(${target} PRIVATE "${rc_file}")
  set_source_files_properties("${rc_file}" PROPERTIES
    COMPILE_OPTIONS "-c;65001;-I${_dir};-I${CMAKE_SOURCE_DIR}")
endfunction()
