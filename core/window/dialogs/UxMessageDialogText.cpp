// UxMessageDialog: styled and plain text in RichEdit controls, and the links in them.
//
// Text goes into a RichEdit by a plain-text stream: the control's own text setters take a
// text beginning with "{\rtf" for RTF, and texts from the settings must show as written.

#include "core/window/dialogs/UxMessageDialog.h"

#include "core/system/UxLinkOpener.h"

#include <cstring>
#include <vector>

namespace {

// Each delimiter is a set of characters, not a string to match: the parser stops at any one of
// them and skips those that follow it. This pair stands in when a caller gives null or an empty
// set.
const char defaultOpen[] = "【";
const char defaultClose[] = "】";
const char attributeSeparators[] = ", \t";

// Whole characters of one text, handed to the RichEdit's stream callback.
struct PlainSource {
    const char* text;
    // Counts bytes, not characters, and falls by as much as text advances, so the two always
    // describe the unread rest.
    LONG remaining;
};

// The control calls this again and again until copied comes back as 0, which ends the stream. The
// return value 0 means no error.
DWORD CALLBACK readPlainSource(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* copied)
{
    auto* source = reinterpret_cast<PlainSource*>(cookie);
    // A double-byte character is never cut in two between calls.
    LONG count = FCString::wholeCharacterBytes(source->text, source->remaining, size);
    std::memcpy(buffer, source->text, count);
    source->text += count;
    source->remaining -= count;
    *copied = count;
    return 0;
}

// Only the first eight characters are compared, so the versioned class names such as RichEdit20A
// and RICHEDIT50W pass as well. The zeroed buffer keeps the comparison within bounds for a shorter
// name.
bool isRichEdit(HWND control)
{
    char name[32] = {};
    GetClassNameA(control, name, sizeof name);
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name, 8, "RichEdit", 8) == CSTR_EQUAL;
}

LONG textLength(HWND edit)
{
    // Counts in UTF-16 units (code page 1200), the unit of the control's selection positions. A
    // byte count would not match them in double-byte text.
    GETTEXTLENGTHEX query = {GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<LONG>(SendMessageA(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0));
}

// Replaces the selection with text, taken as plain text; the range it now fills.
CHARRANGE replaceSelectionPlain(HWND edit, const char* text)
{
    CHARRANGE selection = {};
    SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    const LONG before = textLength(edit);
    // The stream runs to its end inside SendMessage, so source can live on the stack. The text
    // must not be null.
    PlainSource source = {text, static_cast<LONG>(std::strlen(text))};
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = readPlainSource;
    SendMessageA(edit, EM_STREAMIN, SF_TEXT | SFF_SELECTION, reinterpret_cast<LPARAM>(&stream));
    // The bytes of text do not tell how many positions it fills, so the growth of the control
    // does. With 10 characters, 2 to 5 selected and a new length of 11, inserted is 11 - (10 - 3)
    // = 4 and the range is 2 to 6.
    const LONG inserted = textLength(edit) - (before - (selection.cpMax - selection.cpMin));
    return CHARRANGE{selection.cpMin, selection.cpMin + inserted};
}

// The number of an attribute written 0xRRGGBB, in the system's order (blue, green, red).
COLORREF colourOf(FCString& token)
{
    // For example 0xFF8000 gives red 255, green 128 and blue 0, which the system holds as
    // 0x000080FF.
    auto value = static_cast<unsigned>(token.toInt(false));
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// The first character of a token decides, so "b" and "bold" mean the same and unknown words are
// passed over. Effects are only added here; the caller clears them first.
void applyAttributes(FCString attributes, COLORREF& colour, int& effects)
{
    FCString token;
    while (attributes.token(token, attributeSeparators, 0) != nullptr) {
        // clang-format off
        switch (token.text()[0]) {
        case '-': colour = UxMessageDialog::automaticColour; break;
        case '0': colour = colourOf(token); break;
        case 'B': case 'b': effects |= UxMessageDialog::effectBold; break;
        case 'I': case 'i': effects |= UxMessageDialog::effectItalic; break;
        case 'U': case 'u': effects |= UxMessageDialog::effectUnderline; break;
        default: break;
        }
        // clang-format on
    }
}

// From the cursor up to the next character of set (or the end); the cursor stops there.
FCString takeUpTo(FCString& text, const char* set)
{
    // The piece is empty when the cursor already stands on a character of set. That character is
    // left for the caller to skip.
    const char* start = text.cursor();
    text.findAnyOf(set);
    FCString piece;
    piece.append(start, static_cast<int>(text.cursor() - start));
    return piece;
}

} // namespace

// Turns "Hi【b】there【】end" into three runs: "Hi" plain, "there" bold and "end" plain again, since
// each block starts its effects afresh. A colour lasts until another block changes it.
std::vector<UxMessageDialog::StyledRun> UxMessageDialog::parseMarkedUpText(const char* text, const char* open,
    const char* close)
{
    if (open == nullptr || *open == '\0')
        open = defaultOpen;
    if (close == nullptr || *close == '\0')
        close = defaultClose;
    FCString work(text);
    COLORREF colour = automaticColour;
    int effects = 0;
    // A block: open characters, the attributes up to a close character, close characters.
    auto readBlock = [&] {
        work.skipAnyOf(open);
        // Without a close character the whole rest is taken as attributes, so "A【b" yields the run
        // "A" alone.
        FCString attributes = takeUpTo(work, close);
        work.skipAnyOf(close);
        effects = 0;   // the colour stays
        applyAttributes(attributes, colour, effects);
    };
    // Tests the first character of open only. A text starting with another character of the set
    // gives an empty run in the loop, which is dropped before its block is read.
    if (FCString::charCode(work.text()) == FCString::charCode(open))
        readBlock();
    std::vector<StyledRun> runs;
    while (*work.cursor() != '\0') {
        FCString run = takeUpTo(work, open);
        // Dropping empty runs puts effectFirstRun on the first run that has text; that flag makes
        // appendRichText replace the old contents.
        if (run.length() > 0)
            runs.push_back(StyledRun{run, colour, effects | (runs.empty() ? effectFirstRun : 0)});
        if (*work.cursor() != '\0')
            readBlock();
    }
    return runs;
}

void UxMessageDialog::setMarkedUpText(HWND edit, const char* text, const char* open, const char* close)
{
    std::vector<StyledRun> runs = parseMarkedUpText(text, open, close);
    // A text of blocks alone has no run to carry effectFirstRun, so the old contents must be
    // cleared here.
    if (runs.empty()) {
        setPlainText(edit, "");
        return;
    }
    for (const StyledRun& run : runs)
        appendRichText(edit, run.m_text.text(), run.m_colour, run.m_effects, insertAtEnd);
}

void UxMessageDialog::appendRichText(HWND edit, const char* text, COLORREF colour, int effects, int mode)
{
    CHARFORMATA format = {};
    format.cbSize = sizeof format;
    SendMessageA(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    const struct {
        int effect;
        DWORD bit;
    } effectBits[] = {
        {effectBold, CFE_BOLD},
        {effectItalic, CFE_ITALIC},
        {effectUnderline, CFE_UNDERLINE},
        {effectStrikeOut, CFE_STRIKEOUT},
    };
    // Each bit is set or cleared explicitly, so an effect not asked for is switched off instead of
    // being inherited from the text around it.
    for (const auto& e : effectBits) {
        if ((effects & e.effect) != 0)
            format.dwEffects |= e.bit;
        else
            format.dwEffects &= ~e.bit;
    }
    if (colour == automaticColour) {
        format.dwEffects |= CFE_AUTOCOLOR;
    } else {
        format.dwEffects &= ~CFE_AUTOCOLOR;
        format.crTextColor = colour;
    }
    // The mask limits the change to colour and these four effects; font face and size stay as they
    // are.
    format.dwMask = CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    // Replacing everything overrides both the insert position and modeKeepFormat.
    if ((effects & effectFirstRun) != 0)
        mode |= modeReplaceAll;

    CHARFORMATA kept = {};
    kept.cbSize = sizeof kept;
    if ((mode & modeReplaceAll) != 0) {
        SendMessageA(edit, EM_SETSEL, 0, -1);
    } else {
        // Must be read before the selection moves below, while it still shows the format at the
        // caller's position.
        if ((mode & modeKeepFormat) != 0)
            SendMessageA(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&kept));
        // The low two bits hold the position. insertAtSelection leaves the selection alone, so any
        // selected text is replaced; values other than the named ones go to the end.
        const int where = mode & 3;
        if (where == insertAtStart) {
            SendMessageA(edit, EM_SETSEL, 0, 0);
        } else if (where != insertAtSelection) {
            const LONG end = textLength(edit);
            SendMessageA(edit, EM_SETSEL, end, end);
        }
    }
    CHARRANGE range = replaceSelectionPlain(edit, text);
    // The new text is selected to take the format, then the selection collapses behind it.
    SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    SendMessageA(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    SendMessageA(edit, EM_SETSEL, range.cpMax, range.cpMax);
    // The same condition under which kept was filled. On an empty selection the format applies to
    // what is inserted next.
    if ((mode & (modeReplaceAll | modeKeepFormat)) == modeKeepFormat)
        SendMessageA(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&kept));
}

void UxMessageDialog::setPlainText(HWND control, const char* text)
{
    if (control == nullptr)
        return;
    if (!isRichEdit(control)) {
        SetWindowTextA(control, text);
        return;
    }
    // The stream replaces just the selection, so everything is selected first.
    SendMessageA(control, EM_SETSEL, 0, -1);
    replaceSelectionPlain(control, text);
}

void UxMessageDialog::setMessageText(HWND dialog, int id, const FCString& text, bool rich, const char* open,
    const char* close)
{
    HWND control = GetDlgItem(dialog, id);
    // Empty text clears the control whatever rich says. With rich set the control must be a
    // RichEdit, as only the plain path checks its class.
    if (text.length() == 0)
        setPlainText(control, "");
    else if (rich)
        setMarkedUpText(control, text.text(), open, close);
    else
        setPlainText(control, text.text());
}

void UxMessageDialog::setRecordText(HWND dialog, int id, const FCString& text, const DIS_INFO_& info)
{
    // Null asks the parser for its default; open and close fall back independently.
    const char* open = info.m_openDelimiter.length() > 0 ? info.m_openDelimiter.text() : nullptr;
    const char* close = info.m_closeDelimiter.length() > 0 ? info.m_closeDelimiter.text() : nullptr;
    setMessageText(dialog, id, text, (info.m_flags & DIS_INFO_::flagRichText) != 0, open, close);
}

void UxMessageDialog::enableRichEditLinks(HWND dialog, int id, BOOL enable)
{
    SendDlgItemMessageA(dialog, id, EM_AUTOURLDETECT, enable, 0);
    // The current mask is read first so that other notifications stay on. ENM_LINK is added even
    // when enable is false; only the detection follows enable.
    LRESULT mask = SendDlgItemMessageA(dialog, id, EM_GETEVENTMASK, 0, 0);
    SendDlgItemMessageA(dialog, id, EM_SETEVENTMASK, 0, mask | ENM_LINK);
}

FCString UxMessageDialog::textRange(HWND edit, CHARRANGE range)
{
    // A negative or too large end means the end of the text, so {0, -1} in 12 characters becomes 0
    // to 12. This also bounds the buffer below.
    const LONG length = textLength(edit);
    if (range.cpMax < 0 || range.cpMax > length)
        range.cpMax = length;
    FCString text;
    if (range.cpMin < 0 || range.cpMax <= range.cpMin)
        return text;
    // Up to two bytes for each character in the system's code page.
    std::vector<char> buffer(2 * static_cast<size_t>(range.cpMax - range.cpMin) + 1);
    TEXTRANGEA request = {range, buffer.data()};
    SendMessageA(edit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&request));
    text = buffer.data();
    return text;
}

FCString UxMessageDialog::selectLink(HWND dialog, int id, const ENLINK* link)
{
    HWND edit = GetDlgItem(dialog, id);
    SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&link->chrg));
    return textRange(edit, link->chrg);
}

bool UxMessageDialog::openRichEditLink(HWND dialog, int id, const ENLINK* link)
{
    // EN_LINK also reports mouse moves and button releases; acting on the press alone opens the
    // link once per click.
    if (link->msg != WM_LBUTTONDOWN)
        return false;
    return UxLinkOpener::open(dialog, selectLink(dialog, id, link).text());
}

void UxMessageDialog::openLink(const char* link)
{
    UxLinkOpener::open(nullptr, link);
}

const ENLINK* UxMessageDialog::textLinkNotice(LPARAM lParam)
{
    // ENLINK begins with an NMHDR, so the header can be read before it is known that the notice is
    // a link's.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom != IDC_DIALOG_TEXT || header->code != EN_LINK)
        return nullptr;
    return reinterpret_cast<const ENLINK*>(lParam);
}
