#pragma once
// Image readers bound to a byte range of an open file, and the MCG reader. Its decoders give a
// packed DIB in a heap block that the caller frees with FCHeap::free; the colour-table
// operations read and rewrite the file's own table.

#include "core/LayoutCheck.h"

#include "core/Win32.h"

#include <cstddef>
#include <cstdint>

class FCFile;

class FCCg {
public:
    FCCg();
    // Virtual slots in table order.
    virtual ~FCCg();
    // Binds to the open file from its position: size bytes, or to the file's end when size is
    // negative; nothing when the file is not open.
    virtual void attach(FCFile* file, int size);
    virtual bool canDecode() = 0;
    virtual bool isMcg() = 0;
    // The range as a packed DIB in an FCHeap block; null when no file is attached.
    virtual void* decodeFile() = 0;

protected:
    FCCg(const FCCg&) = delete;
    FCCg& operator=(const FCCg&) = delete;

    FCFile* m_file;   // borrowed from the caller; null when none is attached
    int m_start;      // file position of the range
    int m_end;
    friend struct LayoutCheck<FCCg>;
};
template<> struct LayoutCheck<FCCg> {
    LAYOUT_SIZE(FCCg, 16);
    LAYOUT_OFFSET(FCCg, m_file, 4);
    LAYOUT_OFFSET(FCCg, m_start, 8);
    LAYOUT_OFFSET(FCCg, m_end, 12);
};

class FCMcg : public FCCg {
public:
    FCMcg();
    // Virtual slots in table order (slot 1 is FCCg::attach).
    ~FCMcg() override;
    bool canDecode() override;   // true
    bool isMcg() override;       // the range begins with "MCG "; back at the range start
    // The packed DIB in an FCHeap block of its own length. A damaged picture gives null, its
    // fault traced to the debugger output with the file's name.
    void* decodeFile() override;
    // Null unless the data begin with "MCG "; a damaged picture gives null too (traced).
    virtual void* decodeMemory(const void* data, int size);
    // The colour table whatever the rest of the header says; the three do nothing (or answer
    // 0) when no file is attached or the range is not MCG, and read only inside the range.
    // All 256 to 0, then flag i to the fourth byte of colour i for the header's colours.
    virtual void readPaletteFlags(int flags[256]);
    virtual int colorCount();   // the header's count
    virtual void readPalette(RGBQUAD* out);   // the stored colours, colorCount of them
    // Writes over the stored colours: count of them, never more than the file holds.
    virtual void writePalette(const RGBQUAD* table, int count);

private:
    // The range's header and colour table into `head` (its first bytes); false when no file is
    // attached or the range is not MCG. Back at the range start either way.
    bool readHead(unsigned char* head, size_t& headBytes);
    // Bytes of the attached range that the file holds.
    int64_t rangeBytes() const;
    // A packed DIB of the bytes, or null for a damaged picture (traced under `source`).
    static void* decodeBytes(const uint8_t* data, size_t size, const char* source);
};
template<> struct LayoutCheck<FCMcg> {
    LAYOUT_SIZE(FCMcg, 16);
};
