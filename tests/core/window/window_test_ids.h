// Ids of the dialog templates and menus that the window tests carry as resources.
#pragma once

#define IDD_ITEMS 200
#define IDC_ITEMS_EDIT 101
#define IDC_ITEMS_CHECK 102
#define IDC_ITEMS_COMBO 103
#define IDC_ITEMS_RADIO1 104
#define IDC_ITEMS_RADIO2 105
#define IDC_ITEMS_RADIO3 106
#define IDC_ITEMS_BUTTON 107
#define IDC_ITEMS_SECOND_EDIT 108

#define IDD_ANCHORS 201
#define IDC_ANCHOR_FIRST 1001   // 1001 to 1007, one per anchor case

#define IDM_POPUP 300
#define IDM_POPUP_FIRST 301
#define IDM_POPUP_SECOND 302
