#pragma once
// The outline glyphs that print areas draw, kept per font, character code and form (the
// coverage as the system rendered it, 4-bit grey with the identity matrix, or the edged
// shape made from it), with each font's outline metrics, so that text which repeats its
// characters asks the system for each of them once. The font and its pinned layout know
// nothing of it: the cache is a side table keyed by the font selected into the drawing DC,
// its handle and its LOGFONT together, so that a handle that the system hands out again
// for another font never finds the old font's glyphs.
//
// Bounded by memory: the least recently drawn glyphs go when the budget is reached, and
// the least recently drawn fonts when more than fontLimit are held. A font's glyphs go
// with it when FCFont deletes its handle (forgetSharedFont); fonts that scenario code
// deletes with its own copy of FCFont age out.
//
// Each module has a table of its own: the program, and every scenario DLL, which carries
// its own copy of the class library. A module's table goes with the module's statics, so
// that a scenario DLL freed between entries takes its glyphs and buffers along.
//
// Threads: any; one lock guards the table. A Session holds it while one piece is drawn, so
// that what it hands out stays valid until its next call.

#include "graphics/kernels/Glyph8.h"

#include "core/threads/FCCriticalSection.h"

#include "core/Win32.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

class GlyphCache {
    struct Font;

public:
    enum : size_t { defaultBudgetBytes = 4u << 20, fontLimit = 64 };
    // The forms a glyph is kept in.
    enum class Form { coverage, edgeShape };

    // A glyph's metrics as GetGlyphOutlineA gave them, and its pixels in the form asked
    // for: the coverage (rows of whole double words, 0 to 16 each) or the edged shape
    // (glyph8::edgeShape). None for a glyph without ink.
    struct Glyph {
        GLYPHMETRICS metrics;
        int width = 0;
        int height = 0;
        int pitch = 0;
        std::vector<uint8_t> pixels;
        glyph8::Coverage image() const { return {pixels.data(), pitch, width, height}; }
    };

    // This module's table, made on first use. Drawing uses it only while the module lives.
    static GlyphCache& shared();
    // Drops a font's glyphs from this module's table; nothing once the table has gone with
    // the module's statics (a font of a static object destroyed after it).
    static void forgetSharedFont(HFONT font);

    explicit GlyphCache(size_t budgetBytes);
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The glyphs of one piece of text on one DC, under the table's lock.
    class Session {
    public:
        Session(GlyphCache& cache, HDC dc);
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;

        // The outline metrics of the DC's font; null when the system has none, with its
        // error code in metricsError.
        const OUTLINETEXTMETRICA* metrics() const;
        DWORD metricsError() const { return m_metricsError; }
        // The glyph of a code (a lead byte times 256 plus its trail byte for a double-byte
        // character); null when the system cannot render it, its error code then in
        // GetLastError. Valid until the next call.
        const Glyph* glyph(UINT code, Form form);

    private:
        FCCriticalSectionLock m_lock;
        GlyphCache& m_cache;
        HDC m_dc;
        Font* m_font;                       // borrowed from the table; null when not cached
        OUTLINETEXTMETRICA m_ownMetrics;    // as the system gave them, for a font that is not cached
        bool m_hasOwnMetrics = false;
        DWORD m_metricsError = 0;
    };

    // Drops every glyph of a font whose handle is being deleted.
    void forgetFont(HFONT font);
    // A budget of 0 keeps nothing: every glyph is rendered by the system.
    void setBudgetBytes(size_t bytes);
    size_t bytesHeld() const;
    size_t fontCount() const;
    size_t glyphCount(HFONT font) const;

private:
    struct Entry {
        Font* font;   // borrowed: the font this glyph belongs to
        UINT key;     // the code and the form
        Glyph glyph;
        size_t bytes;   // what the entry counts against the budget
    };
    using Entries = std::list<Entry>;   // most recently drawn first
    struct Font {
        HFONT handle;
        LOGFONTA record;   // the face name zeroed after its end
        OUTLINETEXTMETRICA metrics;
        std::unordered_map<UINT, Entries::iterator> glyphs;
    };
    using Fonts = std::list<Font>;   // most recently drawn first; the nodes stay where they are

    static UINT keyOf(UINT code, Form form) { return code << 1 | (form == Form::edgeShape ? 1u : 0u); }
    // The DC's font if it can be cached: the DC draws without transforms (MM_TEXT,
    // GM_COMPATIBLE), as a surface's DC does unless scenario code changed it.
    static bool cacheableFont(HDC dc, HFONT& handle, LOGFONTA& record);
    Font* findFont(HFONT handle, const LOGFONTA& record);
    // Null when there is no memory for it: the font is then drawn without the cache.
    Font* addFont(HFONT handle, const LOGFONTA& record, const OUTLINETEXTMETRICA& metrics);
    const Glyph* findGlyph(Font& font, UINT key);
    // Null when there is no memory for it: the caller draws its own copy.
    const Glyph* addGlyph(Font& font, UINT key, const Glyph& glyph);
    void dropFont(Fonts::iterator font);
    void dropEntry(Entries::iterator entry);
    // The least recently drawn glyphs out until the budget holds; the newest stays.
    void trim();
    // A glyph through the system into m_rendered; false when it cannot render it.
    bool render(HDC dc, UINT code, Form form);

    mutable FCCriticalSection m_lock;
    size_t m_budgetBytes;
    size_t m_bytesHeld = 0;
    Entries m_entries;
    Fonts m_fonts;
    // Under the lock: the glyph rendered last, and the buffers that render keeps at the
    // largest size they have had, so that most glyphs take one call of the system.
    Glyph m_rendered;
    std::vector<uint8_t> m_coverage;
    std::vector<uint8_t> m_work;   // the edge's
};
