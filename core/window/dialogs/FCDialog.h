#pragma once
// A modal dialog, and the item operations that every dialog procedure uses. The procedure
// receives this object as the lParam of WM_INITDIALOG and either attaches it (DWL_USER) or
// keeps it itself.

#include "core/window/dialogs/FCDialogBase.h"

class FCDialog : public FCDialogBase {
public:
    explicit FCDialog(int templateId);

    // Virtual slots in this order.
    ~FCDialog() override;                                               // 0
    virtual int doModal(DLGPROC procedure, void* parameter);            // 1 with the stored parent
    virtual int doModal(HWND parent, DLGPROC procedure, void* parameter);   // 2
    // The EndDialog value, -1 when the dialog cannot be created. An exception thrown in the
    // procedure ends the dialog and is rethrown here.
    virtual int doModal();                                              // 3

    void attach(HWND dialog);
    // The object attached to the dialog window; null before the attach.
    static FCDialog* attached(HWND dialog);
    void* getUserParameter() const { return m_userParameter; }

    // Item texts and combo boxes. The combo forms give the default (empty for null) and
    // answer false when no item text can be read.
    FCString& text(int id);
    bool textCb(FCString& out, int id, int index, const char* defaultText);
    bool getComboText(FCString& out, int id, const char* defaultText);
    int intCb(int id, int index, int defaultValue);
    int getComboInt(int id, int defaultValue);

    // Single items; an id without a control changes nothing.
    void enableItem(int id, BOOL enable);
    void disableItem(int id);
    bool isItemDisabled(int id);
    int getCheck(int id);
    void setComboSelection(int id, int index);
    void selectComboString(int id, const char* text);

    // Sets of up to ten items; a negative id is skipped.
    void enableByCheck(int checkId, int id0, int id1 = -1, int id2 = -1, int id3 = -1, int id4 = -1,
        int id5 = -1, int id6 = -1, int id7 = -1, int id8 = -1, int id9 = -1);
    void enableItems(int id0, int id1 = -1, int id2 = -1, int id3 = -1, int id4 = -1, int id5 = -1,
        int id6 = -1, int id7 = -1, int id8 = -1, int id9 = -1);
    void disableItems(int id0, int id1 = -1, int id2 = -1, int id3 = -1, int id4 = -1, int id5 = -1,
        int id6 = -1, int id7 = -1, int id8 = -1, int id9 = -1);
    void checkRadio(int id, int id0, int id1 = -1, int id2 = -1, int id3 = -1, int id4 = -1, int id5 = -1,
        int id6 = -1, int id7 = -1, int id8 = -1, int id9 = -1);
    void uncheckItems(int id0, int id1 = -1, int id2 = -1, int id3 = -1, int id4 = -1, int id5 = -1,
        int id6 = -1, int id7 = -1, int id8 = -1, int id9 = -1);

protected:
    void* m_userParameter;   // copied from the parameter by attach; borrowed from the owner

private:
    friend struct LayoutCheck<FCDialog>;
};
template<> struct LayoutCheck<FCDialog> {
    LAYOUT_SIZE(FCDialog, 56);
    LAYOUT_OFFSET(FCDialog, m_userParameter, 52);
};
