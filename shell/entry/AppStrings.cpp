/*
 * Defines the program-wide strings, empty until start-up code fills them, and the view size, 800
 * by 600 by default, and builds the version text.
 */
#include "shell/entry/AppStrings.h"

FCString appTitle;
FCString appWindowClassName;
FCString appSystemDataName;
FCString appAboutTitle;
FCString appLink;
FCString appAboutText;
FCString appVersionText;
int viewWidth = 800;
int viewHeight = 600;

void makeVersionText(const FCString& version, FCString& out)
{
    FCString source = version;
    source.seek(0, 0);
    FCString parts[3];
    source.split(parts, 3, ".", false, true, nullptr);
    // "1.2.3" becomes "ver.1.02 rev.3", while a middle part of 120 stays 120.
    int minor = parts[1].toInt(false);
    out = "ver.";
    out.append(parts[0]);
    out.append(".");
    // Padding only: a width never cuts digits (or the sign) off.
    out.appendInt(minor, 10, minor >= 0 && minor <= 99 ? 2 : 0, '0');
    out.append(" rev.");
    out.append(parts[2]);
}
