#pragma once
// Image readers bound to a byte range of an open file, and the MCG reader. Its decoders give a
// packed DIB in a heap block that the caller frees with FCHeap::free; the colour-table
// operations read and rewrite the file's own table.

#include "core/LayoutCheck.h"

#include "core/Win32.h"

#include <cstddef>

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
    // The range as a packed DIB, with its bytes in *packedBytes; null when no file is attached.
    virtual void* decodeFile(size_t* packedBytes = nullptr) = 0;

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
    void* decodeFile(size_t* packedBytes = nullptr) override;
    // Null unless the data begin with "MCG "; a damaged picture throws CannotReadException.
    virtual void* decodeMemory(const void* data, int size, size_t* packedBytes = nullptr);
    // All 256 to 0, then flag i to the fourth byte of colour i for the file's colours.
    virtual void readPaletteFlags(int flags[256]);
    virtual int colorCount();   // 0 when the range is not MCG
    virtual void readPalette(RGBQUAD* out);   // the stored colours, colorCount of them
    // Writes over the stored colours: count of them, never more than the file holds.
    virtual void writePalette(const RGBQUAD* table, int count);

private:
    // The range's header and colour table into `head` (its first bytes); false when no file is
    // attached or the range is not MCG. Back at the range start either way.
    bool readHead(unsigned char* head, size_t& headBytes);
};
template<> struct LayoutCheck<FCMcg> {
    LAYOUT_SIZE(FCMcg, 16);
};
