#pragma once
// The main frame's About dialog: the pages form, with a page for the game from the settings'
// section "copyright" and one for each library the program links.

#include "core/window/dialogs/UxMessageDialog.h"

#include "core/text/FCString.h"

#include "core/Win32.h"

// What the settings' section "copyright" gave at start.
struct AboutSettings {
    FCString m_title;         // "TITLE"
    FCString m_link;          // "URL"
    FCString m_notice;        // "COPYRIGHT", its "\n" pairs made line feeds
    FCString m_versionText;   // built from "VERSION"
};

class DesertAboutDialog {
public:
    // The site the link button opens when the settings name none.
    static const char* const defaultLink;

    static AboutSettings startupSettings();   // as read at start
    // The record for the settings: plain texts, link detection on.
    static void fill(UxMessageDialog::DIS_INFO_& info, HWND owner, const AboutSettings& settings);
    static void show(HWND owner);
};
