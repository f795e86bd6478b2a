#pragma once
// The Direct3D 9 interface, here for the capability query of the start-up checks: each
// monitor's adapter is asked for its device capabilities. The presenter's device, texture
// and quad belong with the scaled output window and are not part of this class yet.

#include "core/Win32.h"

#include <d3d9.h>

class UxDirect3D {
public:
    UxDirect3D();    // takes d3d9.dll (loading it when the process has not) and creates the interface
    ~UxDirect3D();   // releases the interface and frees a library it loaded
    UxDirect3D(const UxDirect3D&) = delete;
    UxDirect3D& operator=(const UxDirect3D&) = delete;

    bool isAvailable() const { return m_direct3D != nullptr; }
    // Adapter 0 is the primary monitor; the others follow in monitor order.
    int adapterOf(int monitor) const;
    bool getDeviceCaps(D3DCAPS9* out, int monitor) const;

    // The mapping of adapterOf for a given primary monitor and monitor count.
    static int adapterFor(int monitor, int primaryMonitor, int monitorCount);

private:
    enum : DWORD { flagLoadedLibrary = 0x80000000u };
    enum : UINT { sdkVersion = 31 };   // the interface version the presenter is written for

    IDirect3D9* m_direct3D;     // owned; null when Direct3D is not available
    int         m_monitorCount; // SM_CMONITORS at construction
    int         m_primary;      // 1-based number of the primary monitor in enumeration order
    DWORD       m_flags;        // flagLoadedLibrary
    HMODULE     m_module;       // d3d9.dll when this object loaded it
};
