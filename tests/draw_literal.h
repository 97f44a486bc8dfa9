// The blits and the text written out plainly, one putPixel or putPickId per
// pixel, as the game once drew them. The tests and the benchmarks hold the
// game's run-at-a-time drawing against it; it is never built into the game.
#pragma once
#include <cstdint>

#include "base/tables.h"
#include "render/draw.h"
#include "render/fonts.h"
#include "render/images.h"
#include "render/text.h"

namespace literal {
inline void blit(int x, int y, int slot, bool transparent) {
    if (slot < 0 || slot >= imageCapacity) return;
    const ImageSlot& image = images[slot];
    if (!image.pixels) return;
    for (int i = 0; i < image.height; ++i) {
        for (int j = 0; j < image.width; ++j) {
            // Pixels are three bytes each, row after row without padding: in an image 10 wide,
            // column 3 of row 2 starts at byte (3 + 10 * 2) * 3 = 69.
            const uint8_t* p = image.pixels + (j + image.width * i) * 3;
            // Two colours are left undrawn, (0, 0, 0) and (255, 0, 246). Both have zero in the
            // middle byte, so that one test rules out most other pixels early.
            if (transparent && p[1] == 0 && ((p[0] == 0 && p[2] == 0) || (p[0] == 255 && p[2] == 246)))
                continue;
            putPixel(x + j, y + i, p[0], p[1], p[2]);
        }
    }
}

inline void drawSprite(int x, int y, int slot) { blit(x, y, slot, true); }
inline void drawImage(int x, int y, int slot) { blit(x, y, slot, false); }

// Gives the id to the image's whole rectangle, see-through pixels included; only the size is read,
// never the pixels.
inline void pickImage(int x, int y, int slot, int32_t id) {
    if (slot < 0 || slot >= imageCapacity) return;
    const ImageSlot& image = images[slot];
    // With y = 10 and height 3 the ids go to rows 13, 12 and 11, while blit paints rows 10 to 12.
    for (int i = 0; i < image.height; ++i)
        for (int j = 0; j < image.width; ++j) putPickId(x + j, y + image.height - i, id);
}

// A glyph's first character is its width as a digit, so '5' gives 5. The -1 tells callers to skip
// the character without moving the pen.
inline int smallWidth(unsigned char c) {
    if (c >= 128 || !smallFontHasGlyph(c)) return -1;
    return smallFont[c][0] - '0';
}

inline void drawText(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    int pen = x;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(textLine); *p; ++p) {
        const int w = smallWidth(*p);
        if (w < 0) continue;
        const char* glyph = smallFont[*p];
        // Glyph rows are eight characters long and row 0 holds the width, so drawing starts at row
        // 1. Row 1 lands on y + 1 and row 9 on y - 7.
        for (int i = 1; i <= 9; ++i)
            for (int j = 0; j < w; ++j)
                if (glyph[8 * i + j] != '0') putPixel(pen + j, y + 2 - i, r, g, b);
        // One empty column separates letters: a glyph 5 wide moves the pen by 6.
        pen += w + 1;
    }
}

// Paints as drawText does and must keep the same pen steps, or the ids drift away from the
// letters.
inline void drawTextPick(int x, int y, uint8_t r, uint8_t g, uint8_t b, int32_t id) {
    int pen = x;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(textLine); *p; ++p) {
        const int w = smallWidth(*p);
        if (w < 0) continue;
        const char* glyph = smallFont[*p];
        for (int i = 1; i <= 9; ++i) {
            for (int j = 0; j < w; ++j) {
                if (glyph[8 * i + j] != '0') putPixel(pen + j, y + 2 - i, r, g, b);
                // Blank glyph cells get the id too, so a letter is picked by its box. The box
                // covers y - 1 down to y - 9, two rows lower than the paint, and leaves out the
                // column between letters.
                putPickId(pen + j, y - i, id);
            }
        }
        pen += w + 1;
    }
}

// Large glyphs have a fixed width of 8 and no added gap. Their rows are 10 characters apart in the
// string, of which the first 8 are drawn, and row 0 is skipped.
inline void drawTextLarge(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    int pen = x;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(textLine); *p; ++p) {
        if (*p >= 128 || !largeFontHasGlyph(*p)) continue;
        const char* glyph = largeFont[*p];
        for (int i = 1; i <= 12; ++i)
            for (int j = 0; j < 8; ++j)
                if (glyph[10 * i + j] != '0') putPixel(pen + j, y - i, r, g, b);
        pen += 8;
    }
}
}  // namespace literal
