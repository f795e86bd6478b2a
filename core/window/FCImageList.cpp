/*
 * Destroys the held image list on replacement, on request and at destruction; setting the same
 * handle again keeps it.
 */
#include "core/window/FCImageList.h"

FCImageList::~FCImageList()
{
    destroy();
}

BOOL FCImageList::destroy()
{
    if (m_handle == nullptr)
        return 0;
    BOOL destroyed = ImageList_Destroy(m_handle);
    m_handle = nullptr;
    return destroyed;
}

void FCImageList::setHandle(HIMAGELIST handle)
{
    if (handle != m_handle)
        destroy();
    m_handle = handle;
}
