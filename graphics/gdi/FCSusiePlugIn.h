#pragma once
// Image plug-ins: import-filter DLLs with the extension "spi" from the program's folder and
// from the folder the current user's plug-in registry value names, tried in turn for a
// picture the engine's own readers do not know. Each DLL is loaded by its full path for one
// try and freed again; the first picture delivered goes to an FCDib.

#include "core/files/FCPathName.h"
#include "core/system/FCDll.h"

#include "core/Win32.h"

class FCDib;
class FCFile;

class FCSusiePlugIn {
public:
    FCSusiePlugIn();
    virtual ~FCSusiePlugIn();

    // The program folder's plug-ins, then the registry folder's when its pattern differs.
    bool load(FCFile& file, FCDib& dib);
    bool loadFromFolder(const char* pattern, FCFile& file, FCDib& dib);
    // The loaded plug-in's IsSupported on up to 2048 bytes of the file (the rest zeros); the
    // file position is put back.
    bool isSupported(const char* path, FCFile& file);
    // The loaded plug-in's picture of the file into the DIB. Results whose blocks are smaller
    // than the picture they describe are passed over.
    bool getPicture(FCFile& file, FCDib& dib);
    void freeHandles();

    // "<program folder>\*.spi", and "<registry folder>\*.spi" or empty (no value, an empty
    // one, or one that is not a full path).
    const FCPathName& programPattern() const { return m_programPattern; }
    const FCPathName& registryPattern() const { return m_registryPattern; }

private:
    FCSusiePlugIn(const FCSusiePlugIn&) = delete;
    FCSusiePlugIn& operator=(const FCSusiePlugIn&) = delete;

    FCDll m_plugIn;                // at most one plug-in, loaded for one try
    FCPathName m_programPattern;
    FCPathName m_registryPattern;
    HLOCAL m_info;                 // owned, from GetPicture: the header and colours; null when none
    HLOCAL m_bits;                 // owned, from GetPicture: the rows; null when none
    friend struct LayoutCheck<FCSusiePlugIn>;
};
template<> struct LayoutCheck<FCSusiePlugIn> {
    LAYOUT_SIZE(FCSusiePlugIn, 64);
    LAYOUT_OFFSET(FCSusiePlugIn, m_plugIn, 4);
    LAYOUT_OFFSET(FCSusiePlugIn, m_programPattern, 24);
    LAYOUT_OFFSET(FCSusiePlugIn, m_registryPattern, 40);
    LAYOUT_OFFSET(FCSusiePlugIn, m_info, 56);
    LAYOUT_OFFSET(FCSusiePlugIn, m_bits, 60);
};

// The progress callback handed to GetPicture: 1 when num equals denom, else 0.
int WINAPI susieProgress(int num, int denom, long data);
