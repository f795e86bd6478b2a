#pragma once
// Where a sound lies: a plain file, or an entry [offset, offset + size) of an archive file.

#include "core/files/FCFileMapping.h"
#include "core/text/FCString.h"
#include "core/LayoutCheck.h"

#include "core/Win32.h"

class FCWaveSource {
public:
    FCWaveSource();

    // The whole entry mapped through the mapping; null when it cannot be.
    BYTE* map(FCFileMapping& mapping) const;
    // [offset + position, offset + position + n) with n = min(length, size - position);
    // n goes to outLength. Null (outLength 0) past the entry's end.
    BYTE* mapRange(FCFileMapping& mapping, DWORD position, DWORD length, DWORD& outLength) const;

    int m_inArchive;        // 0: a plain file
    FCString m_archivePath; // the archive file
    DWORD m_offset;         // of the entry in the archive
    DWORD m_offsetHigh;     // copied with the descriptor, not otherwise used
    DWORD m_size;           // of the entry
    DWORD m_sizeHigh;       // copied with the descriptor, not otherwise used

    friend struct LayoutCheck<FCWaveSource>;
};
template<> struct LayoutCheck<FCWaveSource> {
    LAYOUT_SIZE(FCWaveSource, 32);
    LAYOUT_OFFSET(FCWaveSource, m_archivePath, 4);
    LAYOUT_OFFSET(FCWaveSource, m_offset, 16);
    LAYOUT_OFFSET(FCWaveSource, m_size, 24);
};
