/*
 * Renders outline glyphs with GetGlyphOutlineA and keeps the results in two lists ordered by last
 * use, one of fonts and one of glyph entries. A Session takes the lock and finds or adds the DC's
 * font; its glyph method then looks the code up and, on a miss, renders into m_rendered and copies
 * that into the table. A font's map holds iterators into the entry list and each entry points back
 * to its font, so both links must be removed together. Lack of memory for a table node only loses
 * the caching, while lack of it for a render buffer throws.
 */
#include "engine/text/GlyphCache.h"

#include "core/Diagnostic.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// A FIXED holds its fraction before its whole part, so {0, 1} is 1.0.
const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// What an entry costs beyond its pixels: the entry, its list node and its map node.
const size_t entryOverheadBytes = 96;

const char renderWhere[] = "GlyphCache - render";

void sizeBuffer(std::vector<uint8_t>& buffer, size_t bytes)
{
    try {
        buffer.resize(bytes);
    } catch (const std::bad_alloc&) {
        throw NotEnoughMemoryException(renderWhere);
    }
}

// Never shrinks, so the buffer's size is also the capacity that render can offer to the next
// glyph.
void growBuffer(std::vector<uint8_t>& buffer, size_t bytes)
{
    if (buffer.size() < bytes)
        sizeBuffer(buffer, bytes);
}

void assignBuffer(std::vector<uint8_t>& buffer, const uint8_t* bytes, size_t count)
{
    try {
        buffer.assign(bytes, bytes + count);
    } catch (const std::bad_alloc&) {
        throw NotEnoughMemoryException(renderWhere);
    }
}

// Set when the module's table has gone; a plain word, which no destructor touches.
bool g_sharedGone = false;

// This module's table: destroyed with the module's statics, at the program's end or when a
// scenario DLL is freed.
struct SharedTable {
    GlyphCache cache{GlyphCache::defaultBudgetBytes};
    // This body runs before the cache member is destroyed, so the flag is already set while the
    // table is being torn down.
    ~SharedTable() { g_sharedGone = true; }
};

SharedTable& sharedTable()
{
    static SharedTable table;
    return table;
}

} // namespace

GlyphCache& GlyphCache::shared()
{
    return sharedTable().cache;
}

void GlyphCache::forgetSharedFont(HFONT font)
{
    if (!g_sharedGone)
        sharedTable().cache.forgetFont(font);
}

GlyphCache::GlyphCache(size_t budgetBytes) : m_budgetBytes(budgetBytes) {}

// The lock is the first member initialised, so it is held before the font list is searched. A font
// found there brings its metrics along; otherwise the system is asked, and only a font with
// outline metrics is added.
GlyphCache::Session::Session(GlyphCache& cache, HDC dc)
    : m_lock(cache.m_lock), m_cache(cache), m_dc(dc), m_font(nullptr), m_ownMetrics()
{
    HFONT handle = nullptr;
    LOGFONTA record;
    const bool cacheable = m_cache.m_budgetBytes > 0 && cacheableFont(dc, handle, record);
    if (cacheable) {
        m_font = m_cache.findFont(handle, record);
        if (m_font != nullptr)
            return;
    }
    if (GetOutlineTextMetricsA(dc, sizeof m_ownMetrics, &m_ownMetrics) == 0) {
        m_metricsError = GetLastError();
        return;
    }
    m_hasOwnMetrics = true;
    // If this gives null, metrics falls back to m_ownMetrics and glyph hands out m_rendered.
    if (cacheable)
        m_font = m_cache.addFont(handle, record, m_ownMetrics);
}

const OUTLINETEXTMETRICA* GlyphCache::Session::metrics() const
{
    if (m_font != nullptr)
        return &m_font->metrics;
    return m_hasOwnMetrics ? &m_ownMetrics : nullptr;
}

const GlyphCache::Glyph* GlyphCache::Session::glyph(UINT code, Form form)
{
    // The form takes the lowest bit: code 0x41 gives 0x82 for the coverage and 0x83 for the edged
    // shape.
    const UINT key = keyOf(code, form);
    if (m_font != nullptr) {
        if (const Glyph* kept = m_cache.findGlyph(*m_font, key))
            return kept;
    }
    if (!m_cache.render(m_dc, code, form))
        return nullptr;
    if (m_font != nullptr) {
        if (const Glyph* kept = m_cache.addGlyph(*m_font, key, m_cache.m_rendered))
            return kept;
    }
    return &m_cache.m_rendered;
}

bool GlyphCache::render(HDC dc, UINT code, Form form)
{
    Glyph& out = m_rendered;
    // Most glyphs fit the buffer that earlier ones left: one call, in which the system writes
    // no more than the buffer holds. Any other glyph is asked for its own size first.
    const DWORD capacity = static_cast<DWORD>(m_coverage.size());
    // Without a buffer the call would only return a size, so an empty m_coverage goes straight to
    // the size query below.
    DWORD bytes = capacity > 0
        ? GetGlyphOutlineA(dc, code, GGO_GRAY4_BITMAP, &out.metrics, capacity, m_coverage.data(), &identity)
        : GDI_ERROR;
    if (bytes == GDI_ERROR || bytes > capacity) {
        bytes = GetGlyphOutlineA(dc, code, GGO_GRAY4_BITMAP, &out.metrics, 0, nullptr, &identity);
        if (bytes == GDI_ERROR)
            return false;
        growBuffer(m_coverage, bytes);
        if (bytes > 0
            && GetGlyphOutlineA(dc, code, GGO_GRAY4_BITMAP, &out.metrics, bytes, m_coverage.data(), &identity) == GDI_ERROR)
            return false;
    }
    // Rows are padded to whole double words: 13 columns give a pitch of 16, and 200 bytes then
    // hold 12 complete rows.
    const int columns = static_cast<int>(out.metrics.gmBlackBoxX), pitch = (columns + 3) & ~3;
    // Rows as far as the bytes reach, should the system give fewer than its box says.
    const int rows = pitch > 0 ? std::min(static_cast<int>(out.metrics.gmBlackBoxY), static_cast<int>(bytes) / pitch) : 0;
    // A glyph without ink, such as a space, succeeds with its metrics. The pixels must be cleared
    // because m_rendered still holds the previous glyph.
    if (rows <= 0) {
        out.width = out.height = out.pitch = 0;
        out.pixels.clear();
        return true;
    }
    if (form == Form::coverage) {
        assignBuffer(out.pixels, m_coverage.data(), static_cast<size_t>(pitch) * rows);
        out.width = columns;
        out.height = rows;
        out.pitch = pitch;
        return true;
    }
    growBuffer(m_work, glyph8::edgeWorkBytes(columns, rows));
    // Sized exactly, unlike the work buffer, because addGlyph counts pixels.size() against the
    // budget.
    sizeBuffer(out.pixels, glyph8::edgeShapeBytes(columns, rows));
    glyph8::edgeShape({m_coverage.data(), pitch, columns, rows}, out.pixels.data(), m_work.data());
    // The edge adds four columns and two rows, without padding: a 10 by 12 coverage becomes 14 by
    // 14 with a pitch of 14.
    out.width = out.pitch = columns + 4;
    out.height = rows + 2;
    return true;
}

bool GlyphCache::cacheableFont(HDC dc, HFONT& handle, LOGFONTA& record)
{
    if (GetMapMode(dc) != MM_TEXT || GetGraphicsMode(dc) != GM_COMPATIBLE)
        return false;
    handle = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
    if (handle == nullptr || GetObjectA(handle, sizeof record, &record) != static_cast<int>(sizeof record))
        return false;
    // What follows the face's end is whatever its maker left there.
    const size_t faceLength = strnlen(record.lfFaceName, sizeof record.lfFaceName);
    // findFont compares whole records with memcmp, so leftover bytes here would make equal fonts
    // differ.
    std::memset(record.lfFaceName + faceLength, 0, sizeof record.lfFaceName - faceLength);
    return true;
}

GlyphCache::Font* GlyphCache::findFont(HFONT handle, const LOGFONTA& record)
{
    for (auto at = m_fonts.begin(); at != m_fonts.end(); ++at) {
        if (at->handle == handle && std::memcmp(&at->record, &record, sizeof record) == 0) {
            // Splicing moves the node without copying it, so the font pointers held by entries
            // stay valid.
            m_fonts.splice(m_fonts.begin(), m_fonts, at);
            return &m_fonts.front();
        }
    }
    return nullptr;
}

GlyphCache::Font* GlyphCache::addFont(HFONT handle, const LOGFONTA& record, const OUTLINETEXTMETRICA& metrics)
{
    // The oldest font goes before the new one is inserted, so the list never exceeds fontLimit.
    if (m_fonts.size() >= fontLimit)
        dropFont(std::prev(m_fonts.end()));
    try {
        m_fonts.emplace_front();
    } catch (const std::bad_alloc&) {
        return nullptr;   // drawn without the cache
    }
    Font& font = m_fonts.front();
    font.handle = handle;
    font.record = record;
    font.metrics = metrics;
    return &font;
}

const GlyphCache::Glyph* GlyphCache::findGlyph(Font& font, UINT key)
{
    const auto found = font.glyphs.find(key);
    if (found == font.glyphs.end())
        return nullptr;
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    return &found->second->glyph;
}

// Expects a key that findGlyph has just missed under the same lock. The bytes are counted only
// once both the list and the map hold the entry.
const GlyphCache::Glyph* GlyphCache::addGlyph(Font& font, UINT key, const Glyph& glyph)
{
    try {
        m_entries.push_front(Entry{&font, key, glyph, glyph.pixels.size() + entryOverheadBytes});
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    try {
        font.glyphs.emplace(key, m_entries.begin());
    } catch (const std::bad_alloc&) {
        // An entry missing from its font's map could not be found, and dropFont would leave it
        // behind with a dangling font pointer.
        m_entries.pop_front();
        return nullptr;
    }
    m_bytesHeld += m_entries.front().bytes;
    trim();
    return &m_entries.front().glyph;
}

void GlyphCache::dropEntry(Entries::iterator entry)
{
    // The map node goes first, since the font and key are read from the entry. A font left without
    // glyphs stays listed.
    entry->font->glyphs.erase(entry->key);
    m_bytesHeld -= entry->bytes;
    m_entries.erase(entry);
}

void GlyphCache::dropFont(Fonts::iterator font)
{
    for (const auto& glyph : font->glyphs) {
        m_bytesHeld -= glyph.second->bytes;
        m_entries.erase(glyph.second);
    }
    m_fonts.erase(font);
}

// A single glyph larger than the budget stays over it until a later one is added.
void GlyphCache::trim()
{
    // The newest entry stays: its session draws it next.
    while (m_bytesHeld > m_budgetBytes && m_entries.size() > 1)
        dropEntry(std::prev(m_entries.end()));
}

void GlyphCache::forgetFont(HFONT font)
{
    FCCriticalSectionLock lock(m_lock);
    for (auto at = m_fonts.begin(); at != m_fonts.end();) {
        // Taken before dropFont erases the node. The loop continues after a match because one
        // handle can be listed with several records.
        auto next = std::next(at);
        if (at->handle == font)
            dropFont(at);
        at = next;
    }
}

void GlyphCache::setBudgetBytes(size_t bytes)
{
    FCCriticalSectionLock lock(m_lock);
    m_budgetBytes = bytes;
    // Unlike trim, this may drop the newest entry too.
    while (m_bytesHeld > m_budgetBytes && !m_entries.empty())
        dropEntry(std::prev(m_entries.end()));
    if (bytes == 0) {
        while (!m_fonts.empty())
            dropFont(m_fonts.begin());
    }
}

size_t GlyphCache::bytesHeld() const
{
    FCCriticalSectionLock lock(m_lock);
    return m_bytesHeld;
}

size_t GlyphCache::fontCount() const
{
    FCCriticalSectionLock lock(m_lock);
    return m_fonts.size();
}

// Adds up all records held under the handle, and counts the two forms of a character separately.
size_t GlyphCache::glyphCount(HFONT font) const
{
    FCCriticalSectionLock lock(m_lock);
    size_t count = 0;
    for (const Font& held : m_fonts) {
        if (held.handle == font)
            count += held.glyphs.size();
    }
    return count;
}
