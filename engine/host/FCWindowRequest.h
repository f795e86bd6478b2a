#pragma once
// What the window thread creates (FCWindowDescriptor), and the requester that fills one,
// posts it with 0x465 and waits (FCWindowRequest). Both layouts are part of the interface
// with the scenario DLLs, which build requests on their own threads.

#include "core/values/FCRect.h"
#include "core/text/FCString.h"
#include "core/LayoutCheck.h"
#include "core/Win32.h"

class FCOasys;
class FCVWin;

struct FCWindowDescriptor {
    // Popup origins: left and top both screenOrigin cover the whole screen; both cursorOrigin
    // put the popup at the cursor, sized right - cursorOrigin by bottom - cursorOrigin.
    enum : int { screenOrigin = 0xFFFFB, cursorOrigin = 0xFFFFE };

    explicit FCWindowDescriptor(int typeId);
    ~FCWindowDescriptor();
    FCWindowDescriptor(const FCWindowDescriptor& other) = default;   // member by member
    FCWindowDescriptor& operator=(const FCWindowDescriptor& other) = default;

    int m_typeId;            // the factory's window-type id
    FCRect m_rect;           // in the parent's client coordinates
    FCString m_parentName;   // an existing scenario window; empty: the host window
    FCString m_name;         // the new window's name, by which it is found and destroyed
    int m_visible;           // show the window once created
    FCString m_imageFile;    // loaded and tiled into the picture when not empty
    BYTE m_fill;             // palette index that fills the picture without an image file
    int m_option;            // handed to AVI view windows
    int m_draggable;         // non-zero: the window thread may drag the window
    FCString m_extra;        // copied with the descriptor; not used by the window thread
};
LAYOUT_SIZE(FCWindowDescriptor, 88);
LAYOUT_OFFSET(FCWindowDescriptor, m_rect, 4);
LAYOUT_OFFSET(FCWindowDescriptor, m_parentName, 24);
LAYOUT_OFFSET(FCWindowDescriptor, m_name, 36);
LAYOUT_OFFSET(FCWindowDescriptor, m_visible, 48);
LAYOUT_OFFSET(FCWindowDescriptor, m_imageFile, 52);
LAYOUT_OFFSET(FCWindowDescriptor, m_fill, 64);
LAYOUT_OFFSET(FCWindowDescriptor, m_option, 68);
LAYOUT_OFFSET(FCWindowDescriptor, m_draggable, 72);
LAYOUT_OFFSET(FCWindowDescriptor, m_extra, 76);

struct FCWindowRequest {
    explicit FCWindowRequest(FCOasys* host);
    ~FCWindowRequest();
    FCWindowRequest(const FCWindowRequest&) = delete;
    FCWindowRequest& operator=(const FCWindowRequest&) = delete;

    // Asks the window thread for a window and waits for it. imageOrFill below 256 is a
    // palette index, else the image file's name. Afterwards m_created holds the new window,
    // or the existing window of that name, or null (unknown type id, failed creation, or
    // the window thread has ended). Throws ExitScenarioException when the game closes while
    // the main window is minimised. Not on the window thread.
    DWORD create(const char* name, int typeId, const char* parentName, int visible, const FCRect& rect,
        const char* imageOrFill, int option, int draggable);

    FCOasys* m_host;                   // borrowed
    FCVWin* m_created;                 // written by the window thread; owned by the host's list
    FCWindowDescriptor m_descriptor;   // read by the window thread while the request waits
};
LAYOUT_SIZE(FCWindowRequest, 96);
LAYOUT_OFFSET(FCWindowRequest, m_created, 4);
LAYOUT_OFFSET(FCWindowRequest, m_descriptor, 8);
