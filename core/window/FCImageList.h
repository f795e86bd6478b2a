#pragma once
// Owner of one image list; the list view creates the lists and stores their handles here.

#include "core/LayoutCheck.h"

#include "core/Win32.h"

#include <commctrl.h>

class FCImageList {
public:
    FCImageList() : m_handle(nullptr) {}
    ~FCImageList();
    FCImageList(const FCImageList&) = delete;
    FCImageList& operator=(const FCImageList&) = delete;

    BOOL destroy();   // 0 without a list
    HIMAGELIST getHandle() const { return m_handle; }
    void setHandle(HIMAGELIST handle);   // takes ownership; a held list is destroyed first

private:
    HIMAGELIST m_handle;   // owned; null when none
};
template<> struct LayoutCheck<FCImageList> {
    LAYOUT_SIZE(FCImageList, 4);
};
