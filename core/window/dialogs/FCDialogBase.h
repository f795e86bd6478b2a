#pragma once
// A dialog run from a resource template: the template id, the dialog handle, the parent,
// the owner's dialog procedure and its parameter, a text buffer for reading items, and the
// anchors that re-place controls when the dialog is resized.
//
// The owner's procedure is called through a guard: an exception thrown in it never
// unwinds through the system's frames. It is kept for the thread (UxCallbackGuard); a modal
// dialog then ends and doModal rethrows it.

#include "core/containers/FCListEquality.h"
#include "core/text/FCString.h"
#include "core/containers/FCXList.h"
#include "core/LayoutCheck.h"

#include "core/Win32.h"

class FCDialogBase {
public:
    // One anchored control. Offsets are in the dialog's client coordinates, taken when the
    // anchor is added.
    struct POS_ {
        enum : int {
            followRight = 1,    // the right edge follows the dialog's right edge
            keepLeft = 2,       // with followRight the control stretches
            followBottom = 4,   // the bottom edge follows the dialog's bottom edge
            keepTop = 8,        // with followBottom the control stretches
        };

        int m_id = -1;            // control id
        int m_flags = 0;          // the bits above
        int m_leftOffset = 0;     // control left - client left
        int m_topOffset = 0;      // control top - client top
        int m_rightOffset = 0;    // control right - client right
        int m_bottomOffset = 0;   // control bottom - client bottom
        int m_width = 0;          // of the control then
        int m_height = 0;         // of the control then

        // Where the control goes in a client rectangle.
        RECT place(const RECT& client) const;
    };

    explicit FCDialogBase(int templateId);
    virtual ~FCDialogBase();   // frees the anchors and the text
    FCDialogBase(const FCDialogBase&) = delete;
    FCDialogBase& operator=(const FCDialogBase&) = delete;

    void clear();
    void setup(HWND parent, DLGPROC procedure, void* parameter);
    void addAnchor(int controlId, int flags);
    BOOL layout();   // 0 without anchors; the owners call it from WM_SIZE
    // x or y of -1 centres on the parent (or the desktop), other values are offsets from
    // its corner; the left is rounded down to a multiple of 8.
    void center(int x, int y, bool clampToMonitor);
    // The top-left that center gives a dialog rectangle over a parent rectangle.
    static POINT centeredTopLeft(const RECT& dialog, const RECT& parent, int x, int y);

    HWND getHandle() const { return m_handle; }
    void setHandle(HWND dialog) { m_handle = dialog; }
    const char* getTemplate() const { return m_template; }
    HWND getParent() const { return m_parent; }
    void* getParameter() const { return m_parameter; }
    DLGPROC getProcedure() const { return m_procedure; }
    int getMode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    const FCXList<POS_>& getAnchors() const { return m_anchors; }

protected:
    // The procedures given to the system: they call the owner's procedure under the guard.
    static INT_PTR CALLBACK modalProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK modelessProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    // The next dialog this thread creates belongs to this object.
    void expectDialog();
    static void forgetExpectedDialog();

    HWND m_handle;              // null until the procedure attaches the dialog; valid until it ends
    const char* m_template;     // MAKEINTRESOURCE of the template id
    HWND m_parent;              // given by setup
    void* m_parameter;          // borrowed from the owner: its record for the procedure
    DLGPROC m_procedure;        // the owner's dialog procedure
    FCString m_text;            // unit 256; filled by FCDialog::text
    int m_mode;                 // 0 after clear; set by the owner, read by the procedure
    FCXList<POS_> m_anchors;    // owns its elements

private:
    static INT_PTR forward(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool modal);

    friend struct LayoutCheck<FCDialogBase>;
};
template<> struct LayoutCheck<FCDialogBase> {
    LAYOUT_SIZE(FCDialogBase, 52);
    LAYOUT_OFFSET(FCDialogBase, m_handle, 4);
    LAYOUT_OFFSET(FCDialogBase, m_template, 8);
    LAYOUT_OFFSET(FCDialogBase, m_parent, 12);
    LAYOUT_OFFSET(FCDialogBase, m_parameter, 16);
    LAYOUT_OFFSET(FCDialogBase, m_procedure, 20);
    LAYOUT_OFFSET(FCDialogBase, m_text, 24);
    LAYOUT_OFFSET(FCDialogBase, m_mode, 36);
    LAYOUT_OFFSET(FCDialogBase, m_anchors, 40);
};
template<> struct LayoutCheck<FCDialogBase::POS_> {
    LAYOUT_SIZE(FCDialogBase::POS_, 32);
};

// Anchors are found by their control id.
template<> struct FCListEquality<FCDialogBase::POS_> {
    static bool equal(const FCDialogBase::POS_& element, const FCDialogBase::POS_& given)
    {
        return element.m_id == given.m_id;
    }
};
