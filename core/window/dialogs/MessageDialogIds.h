// Templates and control ids of the message and About dialogs, shared by the resource script
// and the code: plain #defines, since the resource compiler reads this file too.
#pragma once

#define IDD_EXIT_CONFIRMATION   9     // a message with はい and いいえ
#define IDD_ABOUT_SINGLE_PAGE   120
#define IDD_ABOUT_PAGES         188
#define IDC_DIALOG_TEXT         1001  // the message, or the About dialog's RichEdit
#define IDC_ABOUT_TITLE         1002  // the line above the text
#define IDC_ABOUT_LICENSE_TEXT  1003  // the single-page form's second RichEdit
#define IDC_ABOUT_PAGE_FIRST    1021  // to 1028: one button per row
#define IDC_ABOUT_PAGE_LAST     1028
#define IDC_ABOUT_LINK          1124  // opens the site
