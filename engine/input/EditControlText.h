#pragma once
// The text of an edit control as the input windows take it: whole, however long, and cut to
// a byte limit between characters. The control may count its own limit in characters, so a
// limit in bytes holds only when the text is taken.

#include "core/text/FCString.h"
#include "core/Win32.h"

namespace editcontrol {

// The control's whole text (empty for no control).
FCString text(HWND edit);

// The text's first limit bytes at most, never half a double-byte character.
FCString cut(const FCString& text, int limit);

} // namespace editcontrol
