#pragma once
// The program-wide strings and sizes, filled once at start from ZEKO.ini and the run mode
// and read by the main frame, the About dialog and the single-instance search.

#include "core/text/FCString.h"

extern FCString appTitle;             // "LAYOUT EDITOR" in editor mode, else "TITLE"
extern FCString appWindowClassName;   // the class name + ".wndclass"
extern FCString appSystemDataName;    // the class name + ".system.dat"
extern FCString appAboutTitle;        // "copyright" "TITLE"
extern FCString appLink;              // "copyright" "URL"
extern FCString appAboutText;         // "copyright" "COPYRIGHT", "\n" pairs made line feeds
extern FCString appVersionText;       // "ver.a.bb rev.c" from "copyright" "VERSION"
extern int viewWidth;                 // pixels; "W_VIEW"
extern int viewHeight;                // pixels; "H_VIEW"

// "a.b.c" gives "ver." a "." b (as a number, two digits at least below 100) " rev." c.
void makeVersionText(const FCString& version, FCString& out);
