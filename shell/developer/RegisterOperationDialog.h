#pragma once
// The register viewer's operation dialog (template 161): the first and, with the range box
// ticked, the last index to watch, and their description.

#include "core/text/FCString.h"

#include "core/Win32.h"

struct RegisterOperation {
    int m_from;           // the first index; in and out
    int m_to;             // the last index: the first one unless the range box is ticked
    FCString m_comment;   // the description
};

// Run through FCDialog with a RegisterOperation: ends with 1 (OK, the record filled) or 2.
INT_PTR CALLBACK registerOperationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
