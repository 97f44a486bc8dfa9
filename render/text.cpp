#include "render/text.h"

#include <cstdarg>
#include <cstdio>

#include "render/draw.h"
#include "render/fonts.h"

char textLine[256];

void formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(textLine, sizeof(textLine), format, args);
    va_end(args);
}

namespace {
// Only the game's own characters have glyphs; anything else is skipped
// without advancing, which keeps a stray byte from reading a placeholder.
inline int smallWidth(unsigned char c) {
    if (c >= 128 || !smallFontHasGlyph(c)) return -1;
    return smallFont[c][0] - '0';
}
}  // namespace

void drawText(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    int pen = x;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(textLine); *p; ++p) {
        const int w = smallWidth(*p);
        if (w < 0) continue;
        const char* glyph = smallFont[*p];
        for (int i = 1; i <= 9; ++i)
            for (int j = 0; j < w; ++j)
                if (glyph[8 * i + j] != '0') putPixel(pen + j, y + 2 - i, r, g, b);
        pen += w + 1;
    }
}

void drawTextPick(int x, int y, uint8_t r, uint8_t g, uint8_t b, int32_t id) {
    int pen = x;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(textLine); *p; ++p) {
        const int w = smallWidth(*p);
        if (w < 0) continue;
        const char* glyph = smallFont[*p];
        for (int i = 1; i <= 9; ++i) {
            for (int j = 0; j < w; ++j) {
                if (glyph[8 * i + j] != '0') putPixel(pen + j, y + 2 - i, r, g, b);
                // The id box sits two rows below the ink.
                putPickId(pen + j, y - i, id);
            }
        }
        pen += w + 1;
    }
}

void drawTextLarge(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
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

int textWidth() {
    int width = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(textLine); *p; ++p) {
        const int w = smallWidth(*p);
        if (w >= 0) width += w + 1;
    }
    return width;
}
