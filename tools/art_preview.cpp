/*
 * Composes two pictures for the eye from a map of finished art. The contact sheet walks the image
 * catalogue and finds each picture by directory and name, painting it enlarged at once; the
 * dungeon scene starts from slot numbers, which bySlot turns into such keys, and is built at game
 * size before one enlargement at the end. Layouts are reckoned from the top while a Picture's row
 * 0 is at the bottom, so positions are turned over as they are painted. A picture that is not in
 * the map is skipped.
 */
#include "tools/art_preview.h"

#include <vector>

#include "base/config.h"
#include "render/fonts.h"
#include "render/images.h"

namespace {

// The sheet's cell size is fixed to suit this value: a picture 32 pixels wide becomes 96 and fits
// a cell of 104. A larger zoom needs larger cells, glyph steps and line heights as well.
constexpr int zoom = 3;

// Glyphs painted as the game draws them (the small font's rows 1 to 9 within
// its width, the large font's rows 1 to 12 and columns 0 to 7), enlarged by
// `scale`, with (x, top) the upper-left corner of the glyph box. Returns the
// pen's advance.
int paintSmallGlyph(Picture& sheet, int x, int top, unsigned char code, int scale, Colour colour) {
    const char* glyph = smallFont[code & 127];
    // Returning 0 leaves the pen where it was, so a character without a glyph takes no room.
    if (!smallFontHasGlyph(code)) return 0;
    // Row 0 of a glyph holds no pixels; its first character is the width as a digit. Rows are 8
    // characters apart, so a width above 8 would run into the next row.
    const int width = glyph[0] - '0';
    for (int i = 1; i <= 9; ++i)
        for (int j = 0; j < width; ++j)
            if (glyph[8 * i + j] != '0') {
                // Turns a row counted from the top into the lower edge of a block. With height
                // 100, top 10 and scale 3, row 1 fills 87 to 89, and 89 is the first line below
                // the 10 left free.
                const int y = sheet.height - top - i * scale;
                fillRect(sheet, x + j * scale, y, x + j * scale + scale - 1, y + scale - 1, colour);
            }
    // The extra column is the gap between letters: a glyph 5 wide at scale 3 advances the pen by
    // 18.
    return (width + 1) * scale;
}

int paintLargeGlyph(Picture& sheet, int x, int top, unsigned char code, int scale, Colour colour) {
    // The code is used as an index without a mask, so this test has to come before the table is
    // read.
    if (!largeFontHasGlyph(code)) return 0;
    const char* glyph = largeFont[code];
    for (int i = 1; i <= 12; ++i)
        for (int j = 0; j < 8; ++j)
            if (glyph[10 * i + j] != '0') {
                // Rows here are 10 characters apart although only the first 8 are painted; the
                // step of 10 must stay as it is.
                const int y = sheet.height - top - i * scale;
                fillRect(sheet, x + j * scale, y, x + j * scale + scale - 1, y + scale - 1, colour);
            }
    // The advance is the same for all glyphs and adds no gap, 24 pixels at scale 3.
    return 8 * scale;
}

void paintSmallText(Picture& sheet, int x, int top, const std::string& text, int scale, Colour colour) {
    // Lines are not wrapped, so the caller must choose a text that fits the sheet's width.
    for (char ch : text) x += paintSmallGlyph(sheet, x, top, static_cast<unsigned char>(ch), scale, colour);
}

void paintLargeText(Picture& sheet, int x, int top, const std::string& text, int scale, Colour colour) {
    for (char ch : text) x += paintLargeGlyph(sheet, x, top, static_cast<unsigned char>(ch), scale, colour);
}

// Copies a picture enlarged; `sprite` skips the transparent keys as the game
// does for sprites, otherwise every pixel is drawn.
void paintZoomed(Picture& target, const Picture& picture, int x, int y, bool sprite) {
    for (int j = 0; j < picture.height; ++j)
        for (int i = 0; i < picture.width; ++i) {
            // Here (x, y) is the lower-left corner, unlike the glyph painters' upper-left one.
            // Pixel (2, 1) of a picture placed at (8, 20) fills columns 14 to 16 and rows 23 to
            // 25.
            const Colour c = picture.get(i, j);
            if (sprite && isTransparent(c)) continue;
            fillRect(target, x + i * zoom, y + j * zoom, x + i * zoom + zoom - 1, y + j * zoom + zoom - 1, c);
        }
}

const Picture* find(const std::map<std::string, Picture>& drawn, const std::string& key) {
    // The result points into the caller's map and is good only as long as that entry stays there.
    auto it = drawn.find(key);
    return it == drawn.end() ? nullptr : &it->second;
}

const Picture* bySlot(const std::map<std::string, Picture>& drawn, int slot) {
    // The first entry with the slot decides, even if its picture was not drawn; an unknown slot
    // also gives null, so callers must test the result.
    for (const ImageCatalogueEntry& entry : imageCatalogue)
        if (entry.slot == slot) return find(drawn, std::string(entry.directory) + "/" + entry.name);
    return nullptr;
}

}  // namespace

// Every picture of the catalogue at 3x with its slot number, then both fonts
// glyph by glyph and in some of the game's own lines, then the title picture.
Picture contactSheet(const std::map<std::string, Picture>& drawn) {
    const int columns = 12, cellWidth = 104, cellHeight = 114;
    const Colour paper = {40, 70, 74}, label = {250, 250, 240}, smallInk = {255, 255, 255}, largeInk = {255, 230, 140};
    std::vector<const ImageCatalogueEntry*> shown;
    const ImageCatalogueEntry* title = nullptr;
    for (const ImageCatalogueEntry& entry : imageCatalogue) {
        // The title picture is kept out of the grid because it is far larger than a cell. If
        // several entries had this directory, the last would be used.
        if (std::string(entry.directory) == "bmp_scr") title = &entry;
        else shown.push_back(&entry);
    }
    // Rounds up so that a part-filled row still gets its height: 25 pictures need (25 + 11) / 12 =
    // 3 rows.
    const int rows = (static_cast<int>(shown.size()) + columns - 1) / columns;
    const int fontTop = rows * cellHeight + 10;
    // Must agree with the steps taken by top below: three rows of small glyphs, three of large,
    // six small lines and two large ones, with 30 to spare. A line added there without room here
    // would run into the title picture.
    const int fontHeight = 3 * 36 + 3 * 44 + 6 * 30 + 2 * 44 + 30;
    const int titleTop = fontTop + fontHeight;
    Picture sheet(columns * cellWidth, titleTop + screenHeight * zoom + 10, paper);

    for (size_t n = 0; n < shown.size(); ++n) {
        const ImageCatalogueEntry& entry = *shown[n];
        const Picture* picture = find(drawn, std::string(entry.directory) + "/" + entry.name);
        // Entry 25 lands in column 1 of row 2, so its corner is at 1 * 104 + 4 = 108 across and 2
        // * 114 + 4 = 232 down.
        const int cx = static_cast<int>(n % columns) * cellWidth + 4;
        const int top = static_cast<int>(n / columns) * cellHeight + 4;
        const std::string dir = entry.directory;
        const bool opaque = dir == "bmp_land" || dir == "bmp_dungeon";
        if (picture) paintZoomed(sheet, *picture, cx, sheet.height - top - picture->height * zoom, !opaque);
        // The number is painted even when the picture is absent, which makes the gap easy to spot.
        // It is 18 pixels high at scale 2, so it ends just where the next row's pictures begin, at
        // 96 + 18 = 114.
        paintSmallText(sheet, cx, top + 96, std::to_string(entry.slot), 2, label);
    }

    int top = fontTop;
    for (int first : {32, 64, 96}) {
        int pen = 8;
        for (int code = first; code < first + 32; ++code)
            if (smallFontHasGlyph(code)) {
                paintSmallGlyph(sheet, pen, top, static_cast<unsigned char>(code), zoom, smallInk);
                // A fixed step instead of the returned advance keeps the glyphs in columns. Even
                // 32 of them take 8 + 32 * 36 = 1160 of the sheet's 1248 pixels.
                pen += 36;
            }
        top += 36;
    }
    for (int first : {32, 64, 96}) {
        int pen = 8;
        for (int code = first; code < first + 32; ++code)
            if (largeFontHasGlyph(code)) {
                paintLargeGlyph(sheet, pen, top, static_cast<unsigned char>(code), zoom, largeInk);
                pen += 36;
            }
        top += 44;
    }
    const char* const smallLines[] = {
        "LV=3 HP=12.50/20.00 SP=4.00/8.00  Knife 180 GP  0123456789",
        "XP=0/32 GP=98.00    CTRL-(S-L)-(1-9) to save or load,P(pool gold)",
        "U=0 SX=22,SY=25,SZ=1 S=136    CTRL-B(castle),I(inventory and merchant),C(casting)",
        "aoe sS5 lI1i uv mn ce hb . , / = ( ) - %",
        "The quick brown fox jumps over the lazy dog.",
        "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!",
    };
    for (const char* line : smallLines) {
        paintSmallText(sheet, 8, top, line, zoom, smallInk);
        top += 30;
    }
    paintLargeText(sheet, 8, top, "Welcome to VARNOTHR017  0123456789", zoom, largeInk);
    top += 44;
    paintLargeText(sheet, 8, top, "Start Game (Gen. 0-255) aoe sS5 lI1i", zoom, largeInk);

    if (title)
        if (const Picture* picture = find(drawn, std::string(title->directory) + "/" + title->name))
            paintZoomed(sheet, *picture, 8, sheet.height - titleTop - picture->height * zoom, false);
    return sheet;
}

Picture dungeonScene(const std::map<std::string, Picture>& drawn) {
    // Rows from the top of the screen; each character a cell code.
    const char* const layout[15] = {
        "====================",
        "=<<<<<<=====<<<<<<<=",
        "=<V<<X<=   =<<<<<Z<=",
        "=<<<<<<F<<<F<<T<<<<=",
        "=<Z<<[<=   =<<<<<<<=",
        "=<<<<<<=   =<<<Y<<<=",
        "===F====   ====F====",
        "  =<=         =<=   ",
        "===<============<===",
        "=<<<<<<<<<<<<<<<<<<=",
        "=<L<<<W<<<<<<U<<M<<=",
        "=<<<<<<<<<<<<<<<<<<=",
        "=<<<<<<<<<<<<<<<<<<=",
        "=<<<<<<<<<<<<<<<<<<=",
        "====================",
    };
    std::map<char, int> slotOfCode = {{'<', 119}, {'=', 111}, {'F', 128}, {'L', 137}, {'M', 136}, {'T', 134},
                                      {'U', 135}, {'V', 122}, {'W', 123}, {'X', 124}, {'Y', 125}, {'Z', 120},
                                      {'[', 121}};
    Picture frame(320, 240, {0, 0, 0});
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 20; ++col) {
            auto it = slotOfCode.find(layout[row][col]);
            // A blank in the layout has no slot, so its cell stays black.
            if (it == slotOfCode.end()) continue;
            if (const Picture* tile = bySlot(drawn, it->second)) {
                // Layout row 0 goes to y = 14 * 16 = 224, the top of the frame. Pixels are copied
                // without a transparency test, so a tile replaces whatever was beneath it.
                for (int j = 0; j < tile->height; ++j)
                    for (int i = 0; i < tile->width; ++i) frame.set(col * 16 + i, (14 - row) * 16 + j, tile->get(i, j));
            }
        }
    // A few units, the castle, the selection marker and an inventory grid.
    struct Placed { int slot, col, row; };
    const Placed sprites[] = {{407, 15, 12}, {787, 2, 13}, {786, 3, 13}, {849, 3, 12}, {849, 4, 11}, {853, 5, 12},
                              {801, 9, 9},  {841, 10, 10}, {903, 13, 11}, {871, 16, 4}, {812, 4, 3},  {832, 17, 2}};
    // Sprites are anchored at the lower-left corner of their cell, so a larger one extends up and
    // to the right. They are laid in array order, the later over the earlier.
    for (const Placed& s : sprites)
        if (const Picture* p = bySlot(drawn, s.slot)) overlay(frame, *p, s.col * 16, (14 - s.row) * 16);
    const int inventory[9] = {600, 604, 651, 680, 742, 0, 3000, 730, 632};
    for (int k = 0; k < 9; ++k) {
        // The grid fills from the bottom: item 0 is at (200, 120) and item 8 at (232, 152). The
        // socket goes down first so that the item lies on it, and a slot without a picture shows
        // the bare socket.
        const int x = 200 + 16 * (k % 3), y = 120 + 16 * (k / 3);
        if (const Picture* socket = bySlot(drawn, 780)) overlay(frame, *socket, x, y);
        if (const Picture* item = bySlot(drawn, inventory[k])) overlay(frame, *item, x, y);
    }
    Picture zoomed(320 * zoom, 240 * zoom);
    paintZoomed(zoomed, frame, 0, 0, false);
    return zoomed;
}
