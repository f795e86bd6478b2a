// Writes the name-entry screen's pictures as 8-bit MCG files:
//   make-name-screen FONT OUTPUT_FOLDER [WIDTH HEIGHT]
// na000.mcg is the background (WIDTH x HEIGHT, 800 x 600 by default): a title, the four
// name fields with their captions, the panel of 60 kana buttons labelled with their kana,
// the grid of 24 x 18 cells and the two buttons as they look unhovered; na001.mcg to
// na004.mcg are the OK and reset buttons, normal and highlighted. FONT is a TrueType or
// OpenType file with the Japanese characters (the labels are drawn with FreeType).
// Palette index 8 is the colour under the names and 255 is white, the colour of the text
// the engine prints; the layout is the one the engine's name-entry screen uses.

#include "graphics/image/McgFormat.h"
#include "tools/ToolFiles.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Paints pictures as arrays of palette indexes and saves them with one shared colour table. main
// opens the font in a Labeller, paints the whole screen on a Canvas and hands it to writeMcg, then
// draws the four buttons on fresh canvases and cuts them out by the same rectangles. Faces go down
// before their labels, because a label's pixels come from a ramp already mixed with the face's
// colour. The enum values, fixedColours and palette must agree, since a Canvas holds bare indexes.
struct Colour {
    uint8_t red, green, blue;
};

// clang-format off
enum : uint8_t {
    // The values up to fieldBorder are also positions in fixedColours, so a new colour needs its
    // entry at the same place there.
    black = 0, background = 1, panelFace = 2, border = 3, gridFill = 4, gridLine = 5,
    buttonFace = 6, buttonLit = 7, nameField = 8, fieldBorder = 9, white = 255,
};
// Ramps from a face towards white for anti-aliased labels, 16 entries each.
enum : uint8_t { onPanel = 16, onBackground = 32, onButton = 48, onButtonLit = 64 };
// clang-format on

const Colour fixedColours[] = {
    {0, 0, 0}, {20, 24, 48}, {52, 62, 110}, {120, 132, 190}, {26, 32, 62},
    {44, 54, 96}, {70, 60, 120}, {130, 110, 200}, {10, 10, 28}, {150, 160, 210},
};

// Ends the program with status 1, so callers need no error path of their own. std::exit does not
// unwind main's stack: the Labeller's destructor is skipped and pictures already written stay on
// disk.
[[noreturn]] void fail(const std::string& text)
{
    std::fprintf(stderr, "make-name-screen: %s\n", text.c_str());
    std::exit(1);
}

// Half-open: right and bottom lie one past the last pixel, so width is right - left and
// neighbouring rectangles can share an edge value.
struct Rect {
    int left, top, right, bottom;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// The engine's layout of the screen.
const Rect fields[4] = {{95, 117, 193, 137}, {199, 117, 341, 137}, {421, 117, 519, 137}, {525, 117, 667, 137}};
// 130 x 288 pixels, which is exactly 5 columns of 26 and 12 rows of 24. Change the cell sizes and
// this together.
const Rect panel = {26, 179, 156, 467};
const int panelColumns = 5, buttonWidth = 26, buttonHeight = 24;
// 432 x 324 pixels, 24 by 18 cells of gridCell. Both sides must stay multiples of gridCell, or
// drawGrid misses the closing lines.
const Rect grid = {195, 156, 627, 480};
const int gridCell = 18;
const Rect okButton = {665, 155, 791, 188};
const Rect resetButton = {665, 194, 791, 227};

class Canvas {
public:
    Canvas(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * size_t(height), background) {}
    int width() const { return m_width; }
    int height() const { return m_height; }
    void fill(const Rect& r, uint8_t index)
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                put(x, y, index);
    }
    void frame(const Rect& r, uint8_t index)
    {
        for (int x = r.left; x < r.right; ++x) {
            put(x, r.top, index);
            put(x, r.bottom - 1, index);
        }
        for (int y = r.top; y < r.bottom; ++y) {
            put(r.left, y, index);
            put(r.right - 1, y, index);
        }
    }
    // Drops pixels outside the canvas, so fill, frame and glyph drawing may run over its edges.
    void put(int x, int y, uint8_t index)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_pixels[size_t(y) * size_t(m_width) + size_t(x)] = index;
    }
    // The part of this canvas at r, as a canvas of its own.
    Canvas cut(const Rect& r) const
    {
        // Reads m_pixels without a bounds check, so r must lie wholly inside this canvas. main's
        // size check ensures that for the button rectangles.
        Canvas out(r.width(), r.height());
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                out.put(x, y, m_pixels[size_t(r.top + y) * size_t(m_width) + size_t(r.left + x)]);
        return out;
    }
    void paste(const Canvas& from, int left, int top)
    {
        for (int y = 0; y < from.m_height; ++y)
            for (int x = 0; x < from.m_width; ++x)
                put(left + x, top + y, from.m_pixels[size_t(y) * size_t(from.m_width) + size_t(x)]);
    }
    const std::vector<uint8_t>& pixels() const { return m_pixels; }

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_pixels;   // top row first
};

// Owns the FreeType library and one open face. Pass it by reference: a copy would release both
// handles a second time.
class Labeller {
public:
    explicit Labeller(const char* fontPath)
    {
        // The library must be initialised before a face can be opened from it; the || keeps that
        // order and stops at the first failure.
        if (FT_Init_FreeType(&m_library) != 0 || FT_New_Face(m_library, fontPath, 0, &m_face) != 0)
            fail(std::string("cannot read the font ") + fontPath);
    }
    ~Labeller()
    {
        // The face goes first, because closing the library also destroys the faces opened from it.
        FT_Done_Face(m_face);
        FT_Done_FreeType(m_library);
    }

    // The text's width in pixels at size.
    int width(const std::u32string& text, int size)
    {
        // A width of 0 means the same as the height. The size stays set on the face after the
        // call, and draw depends on that.
        FT_Set_Pixel_Sizes(m_face, 0, FT_UInt(size));
        int advance = 0;
        for (char32_t c : text) {
            if (FT_Load_Char(m_face, c, FT_LOAD_DEFAULT) != 0)
                fail("the font has no glyph for a label");
            // Advances are in 1/64 pixel, so the shift gives whole pixels. draw moves its pen by
            // the same rounding, which keeps the measured width and the drawn text in step.
            advance += int(m_face->glyph->advance.x >> 6);
        }
        return advance;
    }

    // Draws text centred in r, its coverage mapped onto the 16 entries of ramp.
    void draw(Canvas& canvas, const Rect& r, const std::u32string& text, int size, uint8_t ramp)
    {
        // Must come before the metrics are read: width also sets the face's size, and ascender and
        // height would otherwise belong to the previous label.
        const int textWidth = width(text, size);
        int penX = r.left + (r.width() - textWidth) / 2;
        const int ascender = int(m_face->size->metrics.ascender >> 6);
        const int lineHeight = int(m_face->size->metrics.height >> 6);
        // Centres the line's height in r, then goes down by the ascender. With r from 155 to 188,
        // a line height of 24 and an ascender of 19, the baseline is 155 + 4 + 19 = 178.
        const int baseline = r.top + (r.height() - lineHeight) / 2 + ascender;
        for (char32_t c : text) {
            if (FT_Load_Char(m_face, c, FT_LOAD_RENDER) != 0)
                fail("the font has no glyph for a label");
            const FT_GlyphSlot glyph = m_face->glyph;
            const FT_Bitmap& bitmap = glyph->bitmap;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                for (unsigned column = 0; column < bitmap.width; ++column) {
                    // The pitch is signed in FreeType, so row is made an int first; an unsigned
                    // product would wrap for a negative pitch.
                    const int coverage = bitmap.buffer[int(row) * bitmap.pitch + int(column)];
                    // Coverage below 16 leaves the face showing. 16 gives ramp + 0, 128 gives ramp
                    // + 7 and 255 gives ramp + 14.
                    if (coverage >= 16)
                        canvas.put(penX + glyph->bitmap_left + int(column), baseline - glyph->bitmap_top + int(row),
                            uint8_t(ramp + coverage / 16 - 1));
                }
            }
            penX += int(glyph->advance.x >> 6);
        }
    }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

// Entries 0..255: the fixed colours, the label ramps, white.
std::vector<uint8_t> palette()
{
    std::vector<Colour> table(256, Colour{0, 0, 0});
    for (size_t i = 0; i < sizeof fixedColours / sizeof fixedColours[0]; ++i)
        table[i] = fixedColours[i];
    const struct {
        uint8_t first;
        uint8_t face;
    } ramps[] = {{onPanel, panelFace}, {onBackground, background}, {onButton, buttonFace}, {onButtonLit, buttonLit}};
    for (const auto& ramp : ramps) {
        const Colour from = fixedColours[ramp.face];
        // Short of white: white text printed by GDI must find entry 255 alone.
        for (int i = 0; i < 16; ++i) {
            // The divisor 17 keeps the last step under 255 for these faces. For panelFace's red of
            // 52, i = 0 gives 52 + 203 / 17 = 63 and i = 15 gives 52 + 3248 / 17 = 243.
            auto step = [&](uint8_t a) { return uint8_t(a + (255 - a) * (i + 1) / 17); };
            table[size_t(ramp.first + i)] = {step(from.red), step(from.green), step(from.blue)};
        }
    }
    table[white] = {255, 255, 255};
    std::vector<uint8_t> bytes;
    for (const Colour& c : table) {
        bytes.push_back(c.blue);
        bytes.push_back(c.green);
        bytes.push_back(c.red);
        bytes.push_back(0);
    }
    return bytes;
}

void writeMcg(const std::string& path, const Canvas& canvas)
{
    mcg::Picture picture;
    picture.width = canvas.width();
    picture.height = canvas.height();
    picture.bitsPerPixel = 8;
    picture.colors = palette();
    // Rows are padded with zeros to a multiple of 4 bytes: a button 126 pixels wide takes 128. The
    // canvas has no padding, so pixels are copied by position and not as one block.
    const size_t row = size_t((canvas.width() + 3) & ~3);
    picture.rows.assign(row * size_t(canvas.height()), 0);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            picture.rows[size_t(y) * row + size_t(x)] = canvas.pixels()[size_t(y) * size_t(canvas.width()) + size_t(x)];
    const std::vector<uint8_t> bytes = mcg::write(picture);
    if (!toolfiles::writeFile(path.c_str(), bytes))
        fail("cannot write " + path);
}

// lit picks face, frame and ramp together, because a ramp over another face would show a fringe of
// the wrong colour round the letters.
void drawButton(Canvas& canvas, const Rect& r, const std::u32string& label, bool lit, Labeller& labeller)
{
    canvas.fill(r, lit ? buttonLit : buttonFace);
    canvas.frame(r, lit ? white : border);
    labeller.draw(canvas, r, label, 18, lit ? onButtonLit : onButton);
}

// The panel's buttons by cell (row x 5 + column): a label spanning span cells, or none.
struct PanelLabel {
    int cell;
    int span;
    const char32_t* text;
};

void drawPanel(Canvas& canvas, Labeller& labeller)
{
    const char32_t* kana = U"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよ  らりるれろわをん";
    std::vector<PanelLabel> labels;
    // The string's position is the cell number, so the two spaces after よ hold cells 38 and 39
    // open and keep ら at cell 40, the start of a row. Removing them would shift the rows below.
    for (int cell = 0; kana[cell] != 0; ++cell) {
        if (kana[cell] != U' ')
            labels.push_back({cell, 1, nullptr});
    }
    // These start past the 48 characters of kana, so they carry their own text. Cell 50 with span
    // 4 covers columns 0 to 3 of row 10; a span must not run past column 4, as it does not wrap.
    labels.push_back({50, 4, U"記号"});
    labels.push_back({55, 2, U"空白"});
    labels.push_back({58, 2, U"削除"});
    for (const PanelLabel& label : labels) {
        const int column = label.cell % panelColumns;
        const int row = label.cell / panelColumns;
        const Rect r = {panel.left + column * buttonWidth, panel.top + row * buttonHeight,
            panel.left + (column + label.span) * buttonWidth, panel.top + (row + 1) * buttonHeight};
        // One pixel in on each side leaves a two-pixel gap between neighbouring buttons.
        const Rect face = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        canvas.fill(face, panelFace);
        canvas.frame(face, border);
        const std::u32string text = label.text != nullptr ? std::u32string(label.text) : std::u32string(1, kana[label.cell]);
        labeller.draw(canvas, face, text, label.span == 1 ? 16 : 14, onPanel);
    }
}

void drawGrid(Canvas& canvas)
{
    canvas.fill(grid, gridFill);
    // The loop includes the right edge. A line there would fall outside the half-open grid, so it
    // moves in by one pixel: x = 627 fills column 626, while x = 195 fills column 195.
    for (int x = grid.left; x <= grid.right; x += gridCell)
        canvas.fill({x - (x == grid.right ? 1 : 0), grid.top, x + (x == grid.right ? 0 : 1), grid.bottom}, gridLine);
    for (int y = grid.top; y <= grid.bottom; y += gridCell)
        canvas.fill({grid.left, y - (y == grid.bottom ? 1 : 0), grid.right, y + (y == grid.bottom ? 0 : 1)}, gridLine);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5)
        fail("usage: make-name-screen FONT OUTPUT_FOLDER [WIDTH HEIGHT]");
    const std::string folder = argv[2];
    const int width = argc == 5 ? std::atoi(argv[3]) : 800;
    const int height = argc == 5 ? std::atoi(argv[4]) : 600;
    // atoi gives 0 for text that is no number, so such an argument is refused here too. The limits
    // are the layout's rightmost and lowest edges.
    if (width < okButton.right || height < grid.bottom)
        fail("the picture must hold the screen's layout (at least 791 x 480)");
    Labeller labeller(argv[1]);

    Canvas screen(width, height);
    labeller.draw(screen, {0, 30, width, 70}, U"名前を入力してください", 24, onBackground);
    const char32_t* captions[4] = {U"姓（漢字）", U"姓（かな）", U"名（漢字）", U"名（かな）"};
    for (int i = 0; i < 4; ++i) {
        const Rect& f = fields[i];
        // Ten pixels wider than the field on both sides, to give the caption room while it stays
        // centred over the field.
        labeller.draw(screen, {f.left - 10, f.top - 22, f.right + 10, f.top - 4}, captions[i], 14, onBackground);
        // The border is a larger rectangle that the field then covers, so the order matters. What
        // remains showing is 3 pixels at the top and 1 on the other sides.
        screen.fill({f.left - 1, f.top - 3, f.right + 1, f.bottom + 1}, fieldBorder);
        screen.fill(f, nameField);
    }
    drawPanel(screen, labeller);
    drawGrid(screen);
    drawButton(screen, okButton, U"決定", false, labeller);
    drawButton(screen, resetButton, U"元に戻す", false, labeller);
    writeMcg(folder + "/na000.mcg", screen);

    const struct {
        const char* name;
        const Rect* rect;
        const char32_t* label;
        bool lit;
    } buttons[] = {
        {"na001.mcg", &okButton, U"決定", false},
        {"na002.mcg", &okButton, U"決定", true},
        {"na003.mcg", &resetButton, U"元に戻す", false},
        {"na004.mcg", &resetButton, U"元に戻す", true},
    };
    for (const auto& button : buttons) {
        // As large as the screen, so that the button can be drawn at its screen position and cut
        // out by the same rectangle. The unlit ones thus match their places in na000.mcg pixel for
        // pixel.
        Canvas picture(width, height);
        drawButton(picture, *button.rect, button.label, button.lit, labeller);
        writeMcg(folder + "/" + button.name, picture.cut(*button.rect));
    }
    return 0;
}
