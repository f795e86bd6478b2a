# game_test_module(name SOURCES...) builds a fixture DLL beside the tests.
function(game_test_module name)
  add_library(${name} SHARED ${ARGN})
  target_link_libraries(${name} PRIVATE gamelib)
  set_target_properties(${name} PROPERTIES PREFIX "")
endfunction()

# game_test_needs(test targets...): the test program is built after the targets it loads.
function(game_test_needs test)
  add_dependencies(${test} ${ARGN})
endfunction()

# game_test_uses(test resources...): tests that share a system-wide resource (the clipboard,
# the foreground window) run one at a time.
function(game_test_uses test)
  set_property(TEST ${test} APPEND PROPERTY RESOURCE_LOCK ${ARGN})
endfunction()

game_test_uses(core_clipboard_test clipboard)

game_test_module(throwing_callback_module fixtures/modules/throwing_callback_module.cpp)
game_test_needs(platform_cross_module_exception_test throwing_callback_module)

add_executable(stray_dialog_program fixtures/programs/stray_dialog_program.cpp)
target_link_libraries(stray_dialog_program PRIVATE game_test_support)
game_test_needs(platform_test_harness_test stray_dialog_program)

game_test_module(dll_probe_module fixtures/modules/dll_probe_module.cpp)
game_test_needs(core_dll_test dll_probe_module)

# Dialog templates and menus of the window tests.
foreach(_test core_window_dialog_test core_window_menu_test)
  game_add_resources(${_test} "${CMAKE_CURRENT_SOURCE_DIR}/core/window/window_test.rc")
endforeach()
