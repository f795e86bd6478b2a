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

# The main frame empties the clipboard of an old scene jump at start and takes a new one
# from it, so every test that starts the frame or the program holds the clipboard too.
foreach(_test core_system_clipboard_test graphics_surface_clipboard_data_test shell_frame_FCDesert_test
    shell_developer_RegisterWatchDialog_test shell_entry_WinMain_test demo_sample_game_test
    engine_layers_FCLayerViewportInput_test)
  game_test_uses(${_test} clipboard)
endforeach()

# Tests that move the display's cursor, press its buttons, or need the cursor to stay where
# it is while they read it (testsupport::putCursor).
foreach(_test engine_host_scenario_host_test engine_host_viewport_requests_test shell_frame_FCDesert_test
    engine_layers_FCLayerViewportInput_test engine_effects_reveal_effects_test engine_text_FCHitret_test)
  game_test_uses(${_test} cursor)
endforeach()

game_test_module(throwing_callback_module fixtures/modules/throwing_callback_module.cpp)
game_test_needs(platform_cross_module_exception_test throwing_callback_module)

add_executable(stray_dialog_program fixtures/programs/stray_dialog_program.cpp)
target_link_libraries(stray_dialog_program PRIVATE game_test_support)
game_test_needs(platform_test_harness_test stray_dialog_program)

game_test_module(dll_probe_module fixtures/modules/dll_probe_module.cpp)
game_test_needs(core_system_dll_test dll_probe_module)
# A copy of it is given picture resources.
game_test_needs(graphics_gdi_image_resources_test dll_probe_module)

# An image plug-in of our own, in the tests' program folder like a user's beside the game:
# stdcall exports without their decorations, and the plug-ins' extension.
game_test_module(test_image_plugin fixtures/modules/test_image_plugin.cpp)
set_target_properties(test_image_plugin PROPERTIES SUFFIX ".spi")
target_link_options(test_image_plugin PRIVATE -Wl,--kill-at)
game_test_needs(graphics_gdi_susie_plugin_test test_image_plugin)
# The plug-in registry value is the user's, shared by every program: its test runs alone.
game_test_uses(graphics_gdi_susie_plugin_test susie_registry)

# Dialog templates and menus of the window tests.
foreach(_test core_window_dialogs_dialog_test core_window_menu_test)
  game_add_resources(${_test} "${CMAKE_CURRENT_SOURCE_DIR}/core/window/window_test.rc")
endforeach()

game_test_module(chain_resident_module fixtures/modules/chain_resident_module.cpp)
game_test_module(chain_scenario_module fixtures/modules/chain_scenario_module.cpp)
game_test_module(chain_second_module fixtures/modules/chain_second_module.cpp)
game_test_needs(engine_host_entry_chain_test chain_resident_module chain_scenario_module chain_second_module)

add_executable(register_monitor_program fixtures/programs/register_monitor_program.cpp)
target_link_libraries(register_monitor_program PRIVATE gamelib)
game_test_needs(engine_host_register_monitor_test register_monitor_program)

# Another program that hands this one's windows and threads their own messages.
add_executable(foreign_sender_program fixtures/programs/foreign_sender_program.cpp)
target_link_libraries(foreign_sender_program PRIVATE game_options)
foreach(_test core_window_UxTimerProcedureGuard_test engine_host_foreign_requests_test
    engine_layers_FCLayerViewportInput_test engine_layers_FCLayerViewportOutput_test
    engine_layers_FCProxyLayerViewport_test shell_client_FCDesertClient_test shell_frame_FCDesert_test
    sound_device_wave_device_test sound_music_midi_sequencer_test)
  game_test_needs(${_test} foreign_sender_program)
endforeach()

# The main frame and the program entry: a scenario DLL whose chain ends by itself, the
# stand-in of the save-folder permission program, and a program that ends abnormally.
game_test_module(desert_scenario_module fixtures/modules/desert_scenario_module.cpp)
add_executable(ovpm_fixture fixtures/programs/ovpm_fixture.cpp)
target_link_libraries(ovpm_fixture PRIVATE game_options)
add_executable(power_saving_crash_program fixtures/programs/power_saving_crash_program.cpp)
target_link_libraries(power_saving_crash_program PRIVATE gamelib)
game_test_needs(shell_entry_PowerSavingSettings_test power_saving_crash_program)
add_executable(display_crash_program fixtures/programs/display_crash_program.cpp)
target_link_libraries(display_crash_program PRIVATE game_test_support)
game_test_needs(shell_frame_FCDesertDesktop_test display_crash_program)
game_test_needs(shell_client_FCDesertClient_test desert_scenario_module)
game_add_resources(shell_frame_FCDesert_test "${CMAKE_SOURCE_DIR}/resources/game.rc")
# A resident DLL that leaves its table and windows in the host when its chain ends.
game_test_module(desert_resident_module fixtures/modules/desert_resident_module.cpp)
game_test_needs(shell_frame_FCDesert_test desert_scenario_module desert_resident_module)
game_add_resources(shell_developer_RegisterWatchDialog_test "${CMAKE_SOURCE_DIR}/resources/game.rc")
game_test_needs(shell_developer_RegisterWatchDialog_test desert_scenario_module)
game_test_needs(shell_entry_WinMain_test game desert_scenario_module ovpm_fixture)
# The screen-saver and power settings are the system's, shared by every program running:
# the tests that switch them (every start of the main frame does) run one at a time.
foreach(_test shell_entry_PowerSavingSettings_test shell_frame_FCDesert_test shell_developer_RegisterWatchDialog_test
    shell_entry_WinMain_test)
  game_test_uses(${_test} system_power_saving)
endforeach()

# The sample game runs as game.exe with its DLLs; the game switches the power settings too.
if(TARGET game)
  game_test_needs(demo_sample_game_test game demo_resident demo_scene01 demo_scene02 demo_assets demo_name_pictures)
  game_test_uses(demo_sample_game_test system_power_saving)
  # The movie's sound stream opens the sound device beside the wave device's: each keeps a
  # sink file of its own.
  set_tests_properties(demo_sample_game_test PROPERTIES ENVIRONMENT "GAME_WAVE_SINK_TRUNCATE=false")
endif()
# The soak game's short run (the game is assembled in soak/, after this folder), judged as
# soak-check judges a long run; its main frame switches the power settings too.
if(TARGET game)
  target_sources(soak_short_soak_test PRIVATE "${CMAKE_SOURCE_DIR}/soak/check/SoakRun.cpp"
    "${CMAKE_SOURCE_DIR}/soak/common/SoakGame.cpp")
  game_test_needs(soak_short_soak_test soak_game)
  game_test_uses(soak_short_soak_test system_power_saving clipboard)
  set_tests_properties(soak_short_soak_test PROPERTIES TIMEOUT 420 ENVIRONMENT "GAME_TEST_TIMEOUT=400")
endif()
# The host's popup-menu test tracks the window tests' menu.
game_add_resources(engine_host_scenario_host_test "${CMAKE_CURRENT_SOURCE_DIR}/core/window/window_test.rc")

# Pictures made at build time by the host tools (tools/), beside the copied fixtures.
set(GAME_PICTURE_FIXTURES "${GAME_BIN_DIR}/fixtures/pictures")
file(MAKE_DIRECTORY "${GAME_PICTURE_FIXTURES}")
foreach(_picture "gradient 33 17" "bars 16 4")
  string(REPLACE " " ";" _args "${_picture}")
  list(GET _args 0 _pattern)
  list(GET _args 1 _width)
  list(GET _args 2 _height)
  set(_file "${GAME_PICTURE_FIXTURES}/${_pattern}-${_width}x${_height}.bmp")
  game_tool_command(TOOL make-bmp OUTPUT "${_file}" ARGS "${_file}" ${_width} ${_height} ${_pattern})
  list(APPEND GAME_TOOL_PICTURES "${_file}")
endforeach()
# The gradient again as GYU (format B, scrambled) and as MCG, made by make-picture.
set(_gradient "${GAME_PICTURE_FIXTURES}/gradient-33x17.bmp")
foreach(_made "gyu;--coding;lzss2;--key;4242" "mcg")
  list(POP_FRONT _made _extension)
  set(_options ${_made})
  set(_file "${GAME_PICTURE_FIXTURES}/gradient-33x17.${_extension}")
  game_tool_command(TOOL make-picture OUTPUT "${_file}" ARGS "${_gradient}" "${_file}" ${_options} DEPENDS "${_gradient}")
  list(APPEND GAME_TOOL_PICTURES "${_file}")
endforeach()
# The name-entry screen's pictures, as the sample game ships them.
set(_name_pictures "")
foreach(_index 0 1 2 3 4)
  list(APPEND _name_pictures "${GAME_PICTURE_FIXTURES}/name/na00${_index}.mcg")
endforeach()
file(MAKE_DIRECTORY "${GAME_PICTURE_FIXTURES}/name")
game_tool_command(TOOL make-name-screen OUTPUT ${_name_pictures}
  ARGS "${GAME_LABEL_FONT}" "${GAME_PICTURE_FIXTURES}/name")
list(APPEND GAME_TOOL_PICTURES ${_name_pictures})
add_custom_target(tool_pictures DEPENDS ${GAME_TOOL_PICTURES})
game_test_needs(platform_host_tools_test tool_pictures)
game_test_needs(graphics_surface_surface_image_files_test tool_pictures)
game_test_needs(engine_input_FCNameViewport_test tool_pictures)
game_test_needs(shell_client_FCDesertClient_test tool_pictures)

# The program's dialog templates, for the tests that run its dialogs.
game_add_resources(core_window_dialogs_UxInfoDialog_test "${CMAKE_SOURCE_DIR}/resources/dialogs.rc")
foreach(_test shell_client_FCDesertClient_test shell_dialogs_DesertAboutDialog_test shell_dialogs_DesertMessageDialogs_test
    shell_dialogs_SystemSeDialogs_test shell_frame_FCDesertWindowSettings_test)
  game_add_resources(${_test} "${CMAKE_SOURCE_DIR}/resources/dialogs.rc")
endforeach()
game_add_resources(core_window_dialogs_UxMessageDialog_test "${CMAKE_CURRENT_SOURCE_DIR}/core/window/dialogs/message_dialog_test.rc")

# The sound that plays at real speed, as scripts/demo gives it to a game.
set_tests_properties(platform_paced_sound_test PROPERTIES ENVIRONMENT "GAME_SOUND=paced")

# The wave device without any sound device behind the wave mapper.
set_tests_properties(sound_device_no_sound_device_test PROPERTIES ENVIRONMENT "ALSA_CONFIG_PATH=/nonexistent/asound.conf")
# The wave device before a device that the wave mapper offers but that refuses the engine's
# format: it takes only mu-law samples.
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/refusing-asound.conf"
  "pcm.!default { type mulaw slave { pcm { type null } format S16_LE } }\n")
set_tests_properties(sound_device_refusing_sound_device_test PROPERTIES
  ENVIRONMENT "ALSA_CONFIG_PATH=${CMAKE_CURRENT_BINARY_DIR}/refusing-asound.conf")

# A DLL that loads and plays with its own copy of the device's code.
game_test_module(sound_loading_module fixtures/modules/sound_loading_module.cpp)
game_test_needs(sound_device_wave_device_test sound_loading_module)

# The Direct3D test and the scaled layer view's test read their pictures back from the screen;
# the click wait's test clicks its mark, which no other program's window may cover.
foreach(_test graphics_present_UxDirect3D_test engine_layers_FCLayerViewportOutput_test engine_text_FCHitret_test)
  game_test_reads_screen(${_test})
endforeach()

# Music made at build time by make-midi: a C major scale at 120 quarter notes per minute.
set(GAME_MIDI_FIXTURES "${GAME_BIN_DIR}/fixtures/midi")
file(MAKE_DIRECTORY "${GAME_MIDI_FIXTURES}")
game_tool_command(TOOL make-midi OUTPUT "${GAME_MIDI_FIXTURES}/scale.mid"
  ARGS "${GAME_MIDI_FIXTURES}/scale.mid" 96 120 0 60 62 64 65 67 69 71 72)
add_custom_target(tool_midi DEPENDS "${GAME_MIDI_FIXTURES}/scale.mid")
game_test_needs(sound_music_midi_sequencer_test tool_midi)

# "v" sounds made at build time by the host tool from the WAVE fixtures.
foreach(_sound "pcm16_stereo_44100 pcm" "pcm16_mono_44100 pcm" "pcm16_mono_22050 adpcm")
  string(REPLACE " " ";" _args "${_sound}")
  list(GET _args 0 _name)
  list(GET _args 1 _coding)
  set(_wave "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/audio/${_name}.wav")
  set(_file "${GAME_BIN_DIR}/fixtures/audio/${_name}_${_coding}.v")
  game_tool_command(TOOL make-v OUTPUT "${_file}" ARGS "${_wave}" "${_file}" ${_coding} DEPENDS "${_wave}")
  list(APPEND GAME_TOOL_SOUNDS "${_file}")
endforeach()
add_custom_target(tool_sounds DEPENDS ${GAME_TOOL_SOUNDS})
game_test_needs(sound_device_v_decoder_test tool_sounds)

# MP3 sounds made at build time by sox and lame, each of 440 Hz (660 Hz on the right of
# stereo): by name, seconds, rate (in Hz and in lame's kHz), shape, tagging and bit rate.
# Three of 3 s at rates other than the engine's, and a second at every rate of the three
# MPEG versions for the recognition of MP3 by its contents: bare, as lame writes it with its
# info frame behind an ID3v2 tag ("id3"), or behind a tag padded past the bytes recognition
# looks at first ("longid3").
find_program(GAME_SOX sox REQUIRED)
find_program(GAME_LAME lame REQUIRED)
foreach(_sound "tone_22050_mono 3 22050 22.05 mono bare 96" "tone_32000_mono 3 32000 32 mono bare 96"
    "tone_48000_stereo 3 48000 48 stereo bare 96"
    "second_8000_mono_bare 1 8000 8 mono bare 48" "second_11025_stereo_bare 1 11025 11.025 stereo bare 48"
    "second_12000_mono_id3 1 12000 12 mono id3 48" "second_16000_stereo_bare 1 16000 16 stereo bare 48"
    "second_22050_mono_id3 1 22050 22.05 mono id3 48" "second_22050_stereo_longid3 1 22050 22.05 stereo longid3 48"
    "second_24000_mono_bare 1 24000 24 mono bare 48" "second_32000_stereo_id3 1 32000 32 stereo id3 48"
    "second_44100_mono_longid3 1 44100 44.1 mono longid3 48" "second_44100_stereo_bare 1 44100 44.1 stereo bare 48"
    "second_48000_mono_id3 1 48000 48 mono id3 48")
  string(REPLACE " " ";" _args "${_sound}")
  list(GET _args 0 _name)
  list(GET _args 1 _seconds)
  list(GET _args 2 _rate)
  list(GET _args 3 _kHz)
  list(GET _args 4 _shape)
  list(GET _args 5 _tag)
  list(GET _args 6 _kbps)
  set(_wave "${CMAKE_CURRENT_BINARY_DIR}/${_name}.wav")
  if(_shape STREQUAL "mono")
    set(_synth -c 1 "${_wave}" synth ${_seconds} sine 440)
    set(_mode m)
  else()
    set(_synth -c 2 "${_wave}" synth ${_seconds} sine 440 sine 660)
    set(_mode s)
  endif()
  if(_tag STREQUAL "bare")
    set(_tagging -t)
  elseif(_tag STREQUAL "id3")
    set(_tagging --add-id3v2 --tt "Voice" --ta "Sample")
  else()
    set(_tagging --add-id3v2 --tt "Voice" --pad-id3v2-size 3000)
  endif()
  set(_file "${GAME_BIN_DIR}/fixtures/audio/${_name}.mp3")
  add_custom_command(OUTPUT "${_file}"
    COMMAND ${GAME_SOX} -D -r ${_rate} -n -b 16 ${_synth} vol 0.5
    COMMAND ${GAME_LAME} --quiet --noreplaygain ${_tagging} -b ${_kbps} --resample ${_kHz} -m ${_mode} "${_wave}" "${_file}"
    COMMENT "Encoding the MP3 fixture ${_name}")
  list(APPEND GAME_MP3_FIXTURES "${_file}")
endforeach()
add_custom_target(mp3_fixtures DEPENDS ${GAME_MP3_FIXTURES})
game_test_needs(sound_device_wave_decoders_test mp3_fixtures)
game_test_needs(sound_device_wave_device_test mp3_fixtures)
game_test_needs(sound_device_wave_channel_test mp3_fixtures)

# A DLL with its own copy of the notes of the program's own messages, loaded and freed by their test.
game_test_module(own_messages_module fixtures/modules/own_messages_module.cpp)
game_test_needs(core_threads_own_messages_test own_messages_module)

# A DLL with its own copy of the glyph cache, loaded and freed by the cache's test.
game_test_module(glyph_cache_module fixtures/modules/glyph_cache_module.cpp)
game_test_needs(engine_text_GlyphCache_test glyph_cache_module)

# The click wait's tests show the program's click-wait animation.
game_add_resources(engine_text_FCHitret_test "${CMAKE_SOURCE_DIR}/resources/click-mark.rc")
# The guide's pictures of the effect codes are checked against what the effect code that
# makes them gives now, which the test runs itself.
target_sources(tools_effect_frames_test PRIVATE "${CMAKE_SOURCE_DIR}/tools/effect-frames/EffectFrames.cpp")
target_compile_definitions(tools_effect_frames_test PRIVATE GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
