#include "engine/input/EditControlText.h"

#include "core/FCHeap.h"

namespace editcontrol {

FCString text(HWND edit)
{
    FCString out;
    if (edit == nullptr)
        return out;
    // The length may be an estimate above the true one (never below it).
    const int bytes = GetWindowTextLengthA(edit) + 1;
    if (bytes <= 1)
        return out;
    FCHeapBlock buffer(static_cast<size_t>(bytes), "editcontrol - text");
    const int got = GetWindowTextA(edit, buffer.bytes(), bytes);
    out.append(buffer.bytes(), got);
    return out;
}

FCString cut(const FCString& text, int limit)
{
    if (text.length() <= limit)
        return text;
    FCString out;
    out.append(text.text(), limit);   // whole characters only
    return out;
}

} // namespace editcontrol
