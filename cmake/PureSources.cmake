# game_pure_sources(<out-var> <source-root>): every .cpp that scripts/pure-sources names, a
# folder entry (ending in "/") giving all the .cpp files under it, so that a reader or kernel
# added to a pure folder is built natively without further ado. Shared by the native build
# (native/) and the host tools (tools/).
function(game_pure_sources out root)
  file(STRINGS "${root}/scripts/pure-sources" _entries REGEX "^[^#]")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${root}/scripts/pure-sources")
  set(_sources "")
  foreach(_entry IN LISTS _entries)
    string(STRIP "${_entry}" _entry)
    if(_entry STREQUAL "")
      continue()
    endif()
    if(_entry MATCHES "/$")
      file(GLOB_RECURSE _found CONFIGURE_DEPENDS "${root}/${_entry}*.cpp")
      list(APPEND _sources ${_found})
    elseif(_entry MATCHES "\\.cpp$")
      list(APPEND _sources "${root}/${_entry}")
    endif()
  endforeach()
  # The host's own heap behind FCHeap and reports on the standard error stream, where the
  # game uses the process heap and message boxes.
  list(APPEND _sources "${root}/native/FCHeapHost.cpp" "${root}/native/DiagnosticReportHost.cpp")
  list(SORT _sources)
  set(${out} ${_sources} PARENT_SCOPE)
endfunction()
