/*
 * Frees the RichEdit library, then COM, clearing each mark so that a second release does nothing.
 */
#include "shell/entry/StartupResources.h"

#include <objbase.h>

void StartupResources::release()
{
    if (m_richEdit != nullptr) {
        FreeLibrary(m_richEdit);
        m_richEdit = nullptr;
    }
    if (m_flags & flagComInitialized) {
        CoUninitialize();
        m_flags &= ~flagComInitialized;
    }
}
