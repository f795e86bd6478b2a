#pragma once
// The one way a link shown to the player is opened: the message dialogs' links, the About
// dialog's site button and the links in its pages all come here. Only web and mail
// addresses pass, and the local documents beside the program. An address goes to the shell
// with its non-ASCII text (as UTF-8) and the characters that quoting could take apart
// percent-encoded; a web address of a program file (exe, scr, com, bat, cmd) is refused,
// judged on its path as the server reads it: percent-decoded, without query and fragment,
// and without the trailing dots, blanks and slashes that the name would lose. A document is
// refused when it would start a program, leave its folder or name a drive.
//
// What passes goes to a sink: the shell by default, a recorder in tests (so that no
// browser is ever started there).

#include "core/text/FCString.h"

#include "core/Win32.h"

class UxLinkOpener {
public:
    enum Kind { refused, webAddress, mailAddress, localDocument };

    // "http://gamedoc/a/b.html" opens the file b.html in the folder gamedoc\a beside the program.
    static const char* const localDocumentPrefix;

    // What a link (in the system's code page) opens: a web or mail address, percent-encoded,
    // or a local document as its path under programFolder (given with its trailing
    // backslash). target is untouched when refused.
    static Kind resolve(const char* link, const char* programFolder, FCString& target);

    // Resolves the link against the program's folder and hands it to the sink; false when
    // refused or when the sink could not open it.
    static bool open(HWND owner, const char* link);

    class Sink {
    public:
        virtual ~Sink() = default;
        virtual bool execute(HWND owner, const char* target) = 0;
    };
    // The sink that open hands links to (borrowed); null gives the shell back.
    static void setSink(Sink* sink);
};
