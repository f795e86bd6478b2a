# Every program and DLL lands in one folder beside the shared GCC runtime and libmpg123:
# exceptions unwind across modules only with the shared runtime, and one allocator frees
# what any module allocated.
set(GAME_BIN_DIR "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${GAME_BIN_DIR}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${GAME_BIN_DIR}")

get_filename_component(_gcc_dir "${CMAKE_CXX_COMPILER}" DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_dw2-1.dll
  OUTPUT_VARIABLE _libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE _libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(_libwinpthread libwinpthread-1.dll PATHS /usr/${GAME_MINGW_HOST}/lib NO_DEFAULT_PATH REQUIRED)

set(GAME_RUNTIME_DLLS
  "${_libgcc}" "${_libstdcxx}" "${_libwinpthread}" "${GAME_DEPS_PREFIX}/bin/libmpg123-0.dll"
  CACHE INTERNAL "DLLs that ship beside every program")
foreach(_dll IN LISTS GAME_RUNTIME_DLLS)
  if(NOT EXISTS "${_dll}")
    message(FATAL_ERROR "Runtime DLL not found: ${_dll}")
  endif()
  file(COPY "${_dll}" DESTINATION "${GAME_BIN_DIR}")
endforeach()
