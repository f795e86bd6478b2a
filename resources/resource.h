// Resource ids of game.exe, shared by the resource script and the code.
#pragma once

#include "core/window/dialogs/MessageDialogIds.h"
// clang-format off

// Icon.
#define IDI_GAME                190

// The click-wait animation (AVI), made at build time by tools/make-click-mark.
#define IDR_CLICK_MARK          925

// The entries the main frame adds to its system menu: three popups of this template give
// the size submenu, the developer size submenu and the single entries with their texts.
#define IDR_SYSTEM_MENU         200
#define IDR_SYSTEM_MENU_SIZES           0   // popup positions in the template
#define IDR_SYSTEM_MENU_DEVELOPER_SIZES 1
#define IDR_SYSTEM_MENU_COMMANDS        2

// System-menu commands.
#define IDM_EDIT_SCENARIO       40001
#define IDM_ABOUT               40002
#define IDM_KEEP_ASPECT_RATIO   40003
#define IDM_VIEW_REGISTERS      40005
#define IDM_WINDOW_SETTINGS     40007
#define IDM_SIZE_FIRST          40008
#define IDM_SIZE_X1             40009
#define IDM_SIZE_X2             40010
#define IDM_SIZE_HALF           40011
#define IDM_SIZE_QUARTER        40012
#define IDM_SIZE_1920X1200      40013
#define IDM_SIZE_1680X1050      40014
#define IDM_SIZE_1440X900       40015
#define IDM_SIZE_1366X768       40016
#define IDM_SIZE_1280X800       40017
#define IDM_SIZE_1920X1080      40018
#define IDM_SIZE_1280X720       40019
#define IDM_SIZE_1440X960       40020
#define IDM_SIZE_1024X600       40021

// Message dialogs of the main frame.
#define IDD_MESSAGE             163   // plain text
#define IDD_MESSAGE_RICH        164   // RichEdit text
#define IDD_YES_NO              165
#define IDD_INFORMATION         166   // with "do not show again"
#define IDC_MESSAGE_TEXT        1001
#define IDC_DO_NOT_SHOW_AGAIN   1113

// The register viewer and its operation dialog.
#define IDD_REGISTER_WATCH      160
#define IDD_REGISTER_OPERATION  161
#define IDC_WATCH_ADD           1004
#define IDC_WATCH_REMOVE        1005
#define IDC_WATCH_SAVE          1006
#define IDC_WATCH_LOAD          1007
#define IDC_WATCH_CLEAR         1008
#define IDC_WATCH_LIST          1100
#define IDC_OPERATION_FIRST     1091  // the first index
#define IDC_OPERATION_LAST      1092  // the last index, enabled by the range box
#define IDC_OPERATION_COMMENT   1093
#define IDC_OPERATION_RANGE     1113

// The system sound-effect settings and the choice of a candidate effect.
#define IDD_SYSTEM_SE           181
#define IDD_SELECT_SE           182
#define IDC_SE_LIST             1100
#define IDC_SE_MUTE_ALL         1118
#define IDC_SE_PLAY_ALL         1119
#define IDC_SE_CHOOSE           1120

// The window settings dialog.
#define IDD_WINDOW_SETTINGS       180
#define IDC_SETTINGS_EXPLANATION  1001   // explanations and the first-start text
#define IDC_SETTINGS_SUMMARY      1002   // the edited monitor's configuration in words
#define IDC_SCALE_DIRECT3D        1021
#define IDC_SCALE_QUALITY         1022
#define IDC_SCALE_BALANCE         1023
#define IDC_SCALE_SPEED           1024
#define IDC_RESOLUTION_AUTO       1025
#define IDC_RESOLUTION_GAME_WIDTH 1026
#define IDC_RESOLUTION_USER       1027
#define IDC_RESOLUTION_NO_CHANGE  1028
#define IDC_FILTER_LIST           1108   // the Direct3D filter: its number, ".", its name
#define IDC_RESOLUTION_LIST       1109   // the user's size: width, " x ", height
#define IDC_MONITOR_LIST          1110   // the monitor: its number, ".", its device name
#define IDC_WINDOW_RESIZABLE      1113
#define IDC_WINDOW_KEEP_ASPECT    1114
#define IDC_WINDOW_ROUND_REGIONS  1115
#define IDC_SETTINGS_STANDARD     1118
#define IDC_MONITOR_HEADING       1120
// clang-format on
