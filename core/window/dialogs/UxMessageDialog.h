#pragma once
// Two kinds of modal dialog around one description record: a message that answers yes or
// no (the exit confirmation), and the About dialog with its pages of texts. Either shows
// its text in a RichEdit control, plain or as styled text in which blocks of attributes
// between two delimiters set the colour and effects of what follows:
//     【0xFF0000,b】red and bold【-】automatic colour
// Links in the texts open through UxLinkOpener. Texts written plain are never taken for
// RTF, whatever they begin with.
//
// Files: UxMessageDialog.cpp (the record, the message dialog), UxMessageDialogAbout.cpp
// (both About forms), UxMessageDialogText.cpp (styled and plain text, links),
// UxMessageDialogVersion.cpp (the version resource), UxMessageDialogNotices.cpp (the
// libraries' notices).

#include "core/window/dialogs/MessageDialogIds.h"

#include "core/text/FCString.h"
#include "core/text/UxPairString.h"
#include "core/LayoutCheck.h"

#include "core/Win32.h"

#include <richedit.h>

#include <vector>

class UxMessageDialog {
public:
    class DIS_INFO_ {
    public:
        enum : int { rowCount = 8 };
        enum : int {
            flagRichText = 0x1,                // the texts are styled text
            flagSelectionRemoved = 1 << 24,    // set by the dialog once the text lost its first selection
        };
        enum : int { modePages = 1 };          // other modes: the single-page form

        DIS_INFO_();   // empty texts, delimiters 【 and 】
        virtual ~DIS_INFO_();

        // The caption and the text when given; a null owner is the desktop window.
        void setMessage(HWND owner, const char* text, const char* caption);
        void setMarkers(const char* open, const char* close);   // null: 【 and 】
        void resetResults();                                      // 1, 2, 6, 7
        // A row's page: with a null text the built-in notice of a library named so, or a
        // note that its licence is unknown. Rows outside 0 to 7 and null names are ignored.
        void setLicense(int row, const char* name, const char* text);

        HWND         m_owner;              // the dialog's parent
        FCString     m_productName;        // before the version in the single-page form
        FCString     m_caption;            // the window title
        FCString     m_text;               // the message, or the single-page form's notice
        FCString     m_linkText;           // the single-page form's link caption
        FCString     m_linkAddress;        // what the site button opens
        int          m_results[4];         // answers for OK (and others), IDCANCEL, IDYES, IDNO
        int          m_flags;              // the bits above
        int          m_mode;               // modePages or the single-page form
        UxPairString m_rows[rowCount];     // page texts and their buttons' captions
        FCString     m_openDelimiter;      // styled text: characters that open a block
        FCString     m_closeDelimiter;     // and that close it
        FCString     m_titleVersion;       // the line above the pages when not empty
        FCString     m_productText;        // the line above the pages otherwise
        FCString     m_versionText;        // " ver. a.b.c  rev. d", written by the pages form

    private:
        DIS_INFO_(const DIS_INFO_&) = delete;
        DIS_INFO_& operator=(const DIS_INFO_&) = delete;
    };

    // Effect bits of styled runs.
    enum : int {
        effectBold = 0x1,
        effectItalic = 0x2,
        effectUnderline = 0x4,
        effectStrikeOut = 0x8,
        effectFirstRun = static_cast<int>(0x80000000u),   // the run replaces the whole text
    };
    // appendRichText modes: where the text goes, and whether the format at the caret comes back.
    enum : int { insertAtEnd = 0, insertAtStart = 1, insertAtSelection = 2, modeReplaceAll = 0x80, modeKeepFormat = 0x100 };
    static constexpr COLORREF automaticColour = static_cast<COLORREF>(-1);

    struct StyledRun {
        FCString m_text;
        COLORREF m_colour;   // automaticColour or a colour
        int      m_effects;
    };

    // Runs a message dialog of the template: IDYES (6) or IDNO (7). A template that cannot
    // be loaded answers IDYES.
    static int run(HWND owner, int templateId, const char* text, const char* caption, bool rich, const char* open,
        const char* close);
    // The About dialog of the record: the pages form (mode 1) or the single-page form.
    static void showAbout(DIS_INFO_* info);
    static int resultIndex(int buttonId);   // IDCANCEL 1, IDYES 2, IDNO 3, others 0

    // The program's version resource (block 041104b0); false, with the outputs untouched,
    // when the program has none.
    static bool readFileVersion(int* a, int* b, int* c, int* d);
    static bool readVersionStrings(int* a, int* b, int* c, int* d, FCString& company, FCString& internalName,
        FCString& legalNotice);
    // Four numbers separated by commas; missing ones are 0.
    static void parseFileVersion(const char* value, int* a, int* b, int* c, int* d);

    // Styled and plain text in RichEdit controls.
    static std::vector<StyledRun> parseMarkedUpText(const char* text, const char* open, const char* close);
    static void setMarkedUpText(HWND edit, const char* text, const char* open, const char* close);
    static void appendRichText(HWND edit, const char* text, COLORREF colour, int effects, int mode);
    // The text of control id: styled when rich, else plain; an empty text empties it.
    static void setMessageText(HWND dialog, int id, const FCString& text, bool rich, const char* open,
        const char* close);
    // Plain text in any control; a RichEdit takes it as text even when it looks like RTF.
    static void setPlainText(HWND control, const char* text);

    // Links.
    static void enableRichEditLinks(HWND dialog, int id, BOOL enable);
    // A left click on a link of the RichEdit opens it, the dialog its owner; true when it
    // was opened. The About pages' answer to the link notice.
    static bool openRichEditLink(HWND dialog, int id, const ENLINK* link);
    // Opens a link without an owner window.
    static void openLink(const char* link);
    static FCString textRange(HWND edit, CHARRANGE range);   // any length

    // The built-in notice of a library the program links, by its name in any case; null
    // for names it does not know.
    static const char* libraryNotice(const char* name);

private:
    static INT_PTR CALLBACK messageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK pagesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK singlePageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static DIS_INFO_* infoOf(HWND dialog, UINT message, LPARAM lParam);
    // The text of control id as the record asks: styled between its delimiters, or plain.
    static void setRecordText(HWND dialog, int id, const FCString& text, const DIS_INFO_& info);
    // The link notice of WM_NOTIFY from IDC_DIALOG_TEXT, or null for any other notice.
    static const ENLINK* textLinkNotice(LPARAM lParam);
    // Selects the link's characters and reads them.
    static FCString selectLink(HWND dialog, int id, const ENLINK* link);
};

template<> struct LayoutCheck<UxMessageDialog::DIS_INFO_> {
    LAYOUT_SIZE(UxMessageDialog::DIS_INFO_, 344);
    LAYOUT_OFFSET(UxMessageDialog::DIS_INFO_, m_owner, 4);
    LAYOUT_OFFSET(UxMessageDialog::DIS_INFO_, m_productName, 8);
    LAYOUT_OFFSET(UxMessageDialog::DIS_INFO_, m_linkAddress, 56);
    LAYOUT_OFFSET(UxMessageDialog::DIS_INFO_, m_results, 68);
    LAYOUT_OFFSET(UxMessageDialog::DIS_INFO_, m_flags, 84);
    LAYOUT_OFFSET(UxMessageDialog::DIS_INFO_, m_mode, 88);
    LAYOUT_OFFSET(UxMessageDialog::DIS_INFO_, m_rows, 92);
    LAYOUT_OFFSET(UxMessageDialog::DIS_INFO_, m_openDelimiter, 284);
    LAYOUT_OFFSET(UxMessageDialog::DIS_INFO_, m_versionText, 332);
};
