// FCNameViewport: the kana panel's table and the candidate grid it fills.

#include "engine/input/FCNameViewport.h"

#include "core/forms/CodePage932.h"

#include <cstring>

namespace {

// Shift-JIS code ranges, inclusive; a to of 0 ends a list.
struct CodeRange {
    // A range stays under one lead byte, because addGridRange counts up in plain integers and
    // treats only a trail byte of 0x7F as a gap. A reading that passes from 0x88FC to 0x8940 is
    // therefore split into two ranges.
    uint16_t from;
    uint16_t to;
};

// In selectKana, grid and symbols refill the candidate grid and become the selection; space and
// deleteBack act at once and are not recorded as selected.
enum class Button { nothing, grid, symbols, space, deleteBack };

const int noTrailByte = 0x7F;
// Stands in the text for an empty cell; at two bytes, like the characters, it keeps text and cells
// in step.
const int fullWidthSpace = 0x8140;

// One button of the panel: its header (the kana's variants) and, for the kanji fields, the
// first-level kanji of that reading, after a new row.
struct KanaButton {
    Button kind;
    const char* header;
    // The longest list in the table uses five entries. Unused ones are zero, and selectKana passes
    // them on to addGridRange, which ignores them.
    CodeRange kanji[6];
};

// clang-format off
const KanaButton panel[FCNameViewport::kanaCount] = {
    {Button::grid, "あぁアァ", {{0x889F, 0x88C7}}},
    {Button::grid, "いぃイィゐヰ", {{0x88C8, 0x88FC}, {0x8940, 0x8944}}},
    {Button::grid, "うぅウゥヴ", {{0x8945, 0x895F}}},
    {Button::grid, "えぇエェゑヱ", {{0x8960, 0x897E}, {0x8980, 0x8996}}},
    {Button::grid, "おぉオォ", {{0x8997, 0x89B9}}},
    {Button::grid, "かカがガヵ", {{0x89BA, 0x89FC}, {0x8A40, 0x8A7E}, {0x8A80, 0x8AE8}}},
    {Button::grid, "きキぎギ", {{0x8AE9, 0x8AFC}, {0x8B40, 0x8B7E}, {0x8B80, 0x8BE2}}},
    {Button::grid, "くクぐグ", {{0x8BE3, 0x8BFC}, {0x8C40, 0x8C53}}},
    {Button::grid, "けケげゲヶ", {{0x8C54, 0x8C7E}, {0x8C80, 0x8CC0}}},
    {Button::grid, "こコごゴ", {{0x8CC1, 0x8CFC}, {0x8D40, 0x8D7E}, {0x8D80, 0x8DB0}}},
    {Button::grid, "さサざザ", {{0x8DB1, 0x8DFC}, {0x8E40, 0x8E63}}},
    {Button::grid, "しシじジ", {{0x8E64, 0x8E72}, {0x8E80, 0x8EFC}, {0x8F40, 0x8F7E}, {0x8F80, 0x8FFC}, {0x9040, 0x9078}}},
    {Button::grid, "すスずズ", {{0x9079, 0x907E}, {0x9080, 0x90A1}}},
    {Button::grid, "せセぜゼ", {{0x90A2, 0x90FC}, {0x9140, 0x9157}}},
    {Button::grid, "そソぞゾ", {{0x9158, 0x917E}, {0x9180, 0x91BB}}},
    {Button::grid, "たタだダ", {{0x91BC, 0x91FC}, {0x9240, 0x926B}}},
    {Button::grid, "ちチぢヂ", {{0x926C, 0x927E}, {0x9280, 0x92C2}}},
    {Button::grid, "つツづヅっ", {{0x92C3, 0x92DF}}},
    {Button::grid, "てテでデ", {{0x92E0, 0x92FC}, {0x9340, 0x9364}}},
    {Button::grid, "とトどド", {{0x9365, 0x937E}, {0x9380, 0x93DD}}},
    {Button::grid, "なナ", {{0x93DE, 0x93F0}}},
    {Button::grid, "にニ", {{0x93F1, 0x93FC}, {0x9440, 0x9446}}},
    {Button::grid, "ぬヌ", {{0x9447, 0x9447}}},
    {Button::grid, "ねネ", {{0x9448, 0x9453}}},
    {Button::grid, "のノ", {{0x9454, 0x9461}}},
    {Button::grid, "はハばバぱパ", {{0x9462, 0x947E}, {0x9480, 0x94D8}}},
    {Button::grid, "ひヒびビぴピ", {{0x94D9, 0x94FC}, {0x9540, 0x9572}}},
    {Button::grid, "ふフぶブぷプ", {{0x9573, 0x957E}, {0x9580, 0x95B7}}},
    {Button::grid, "へヘべベぺペ", {{0x95B8, 0x95DA}}},
    {Button::grid, "ほホぼボぽポ", {{0x95DB, 0x95FC}, {0x9640, 0x967E}}},
    {Button::grid, "まマ", {{0x9680, 0x96A0}}},
    {Button::grid, "みミ", {{0x96A1, 0x96B0}}},
    {Button::grid, "むム", {{0x96B1, 0x96BA}}},
    {Button::grid, "めメ", {{0x96BB, 0x96CB}}},
    {Button::grid, "もモ", {{0x96CC, 0x96E6}}},
    {Button::grid, "やヤゃャ", {{0x96E7, 0x96F8}}},
    {Button::grid, "ゆユゅュ", {{0x96F9, 0x96FC}, {0x9740, 0x975B}}},
    {Button::grid, "よヨょョ", {{0x975C, 0x977E}, {0x9780, 0x9784}}},
    {Button::nothing, nullptr, {}},
    {Button::nothing, nullptr, {}},
    {Button::grid, "らラ", {{0x9785, 0x9797}}},
    {Button::grid, "りリ", {{0x9798, 0x97D9}}},
    {Button::grid, "るル", {{0x97DA, 0x97DE}}},
    {Button::grid, "れレ", {{0x97DF, 0x97FC}, {0x9840, 0x9842}}},
    {Button::grid, "ろロ", {{0x9843, 0x985F}}},
    {Button::grid, "わワゎヮ", {{0x9860, 0x9872}}},
    {Button::grid, "をヲ", {}},
    {Button::grid, "んン", {}},
    {Button::nothing, nullptr, {}},
    {Button::nothing, nullptr, {}},
    {Button::symbols, nullptr, {}},
    {Button::symbols, nullptr, {}},
    {Button::symbols, nullptr, {}},
    {Button::symbols, nullptr, {}},
    {Button::nothing, nullptr, {}},
    {Button::space, nullptr, {}},
    {Button::space, nullptr, {}},
    {Button::nothing, nullptr, {}},
    {Button::deleteBack, nullptr, {}},
    {Button::deleteBack, nullptr, {}},
};

// The symbols of the kanji fields, row by row after the header "Ａ": letters, digits,
// punctuation, Greek, Roman numerals, Cyrillic.
const CodeRange symbolRows[][3] = {
    {{0x8261, 0x8279}, {0x8281, 0x829A}},
    {{0x824F, 0x8258}},
    {{0x8141, 0x81AC}},
    {{0x839F, 0x83B6}, {0x83BF, 0x83D6}},
    {{0x8754, 0x875D}},
    {{0x8440, 0x8460}, {0x8470, 0x847E}, {0x8480, 0x8491}},
};
// clang-format on

} // namespace

// For the first button in a kanji field, the header gives four cells, newGridRow fills up their
// row, and 0x889F to 0x88C7 offers 41 kanji. In the other fields the grid holds the header alone.
void FCNameViewport::selectKana(int kana)
{
    // Pressing the selected button again does not rebuild the grid. Space and delete return before
    // m_selectedKana is set, so each press of them acts.
    if (kana == m_selectedKana)
        return;
    if (kana >= 0 && kana < kanaCount) {
        const KanaButton& button = panel[kana];
        // Even field indexes take kanji. Negative ones are ruled out first, since -2 % 2 is 0 as
        // well.
        const bool kanjiField = m_activeField >= 0 && m_activeField % 2 == 0;
        switch (button.kind) {
        case Button::nothing:
            return;
        case Button::space:
            insertSpace();
            return;
        case Button::deleteBack:
            deleteBack();
            return;
        case Button::grid:
            resetGrid(button.header);
            // を and ん have a header but no kanji, so they get no second row.
            if (kanjiField && button.kanji[0].to != 0) {
                newGridRow();
                for (const CodeRange& range : button.kanji)
                    addGridRange(range.from, range.to);
            }
            break;
        case Button::symbols:
            resetGrid(kanjiField ? "Ａ" : "ー～");
            if (kanjiField) {
                bool first = true;
                for (const auto& row : symbolRows) {
                    // The first row continues the header's own: Ａ is cell 0 and 0x8261 follows in
                    // cell 1.
                    if (!first)
                        newGridRow();
                    first = false;
                    for (const CodeRange& range : row)
                        addGridRange(range.from, range.to);
                }
            }
            break;
        }
    }
    // An index outside the panel skips the switch: cells and text keep their last content, the
    // selection becomes -1 and nothing is printed.
    m_selectedKana = kana >= 0 && kana < kanaCount ? kana : -1;
    m_gridArea.redraw(0, 1);
    if (m_selectedKana >= 0)
        m_gridArea.print(m_gridText, nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
}

// Starts the grid over with the header as its first cells. The bytes are read as code page 932, so
// the header literals must be compiled into that encoding.
void FCNameViewport::resetGrid(const char* header)
{
    std::memset(m_cells, 0, sizeof m_cells);
    m_cellCount = 0;
    m_gridText[0] = '\0';
    m_gridTextLength = 0;
    const size_t length = header != nullptr ? std::strlen(header) : 0;
    // A header that does not fit with its terminator leaves the grid empty rather than cut inside
    // a character.
    if (length >= sizeof m_gridText)
        return;
    std::memcpy(m_gridText, header, length + 1);
    m_gridTextLength = static_cast<int>(length);
    const char* end = header + length;
    for (const char* p = header; p < end; p = cp932::next(p, end)) {
        // Single-byte characters stay in the text but get no cell. The casts to uint8_t keep a
        // lead byte such as 0x82 from being sign-extended; 0x82 and 0xA0 give 0x82A0.
        if (cp932::next(p, end) - p == 2)
            addGridCell(static_cast<uint16_t>(static_cast<uint8_t>(p[0]) << 8 | static_cast<uint8_t>(p[1])));
    }
}

// Breaks the line in the text and pads the cells with zeros to a multiple of m_gridColumns, which
// must not be zero. With ten columns and four cells filled, six empty cells follow and the next
// character lands in cell 10.
void FCNameViewport::newGridRow()
{
    if (m_gridTextLength + 1 < maxTextBytes) {
        m_gridText[m_gridTextLength++] = '\n';
        m_gridText[m_gridTextLength] = '\0';
    }
    while (m_cellCount % m_gridColumns != 0 && m_cellCount < maxCells)
        m_cells[m_cellCount++] = 0;
}

void FCNameViewport::addGridRange(int from, int to)
{
    if (to == 0 || from > to)
        return;
    for (int code = from; code <= to; ++code) {
        // Tests both limits before writing either, so a character never has text without a cell.
        // The 2 is the character's bytes; the strict bound leaves room for the terminator.
        if (m_cellCount >= maxCells || m_gridTextLength + 2 >= maxTextBytes)
            return;
        // A trail byte of 0x7F makes no character (the punctuation range runs across one):
        // its cell stays empty, shown blank, so that no name can take it.
        const bool character = (code & 0xFF) != noTrailByte;
        const int shown = character ? code : fullWidthSpace;
        m_gridText[m_gridTextLength++] = static_cast<char>(shown >> 8);
        m_gridText[m_gridTextLength++] = static_cast<char>(shown & 0xFF);
        m_gridText[m_gridTextLength] = '\0';
        addGridCell(character ? static_cast<uint16_t>(code) : 0);
    }
}

void FCNameViewport::addGridCell(uint16_t code)
{
    // Once the grid is full, further codes are dropped.
    if (m_cellCount < maxCells)
        m_cells[m_cellCount++] = code;
}
