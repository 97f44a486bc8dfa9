#include "render/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdio>

#include "base/config.h"
#include "base/frame_buffers.h"
#include "base/tables.h"
#include "render/fonts.h"

char textLine[256];

void formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(textLine, sizeof(textLine), format, args);
    va_end(args);
}

namespace {
constexpr int smallRows = 9;
constexpr int largeRows = 12;
constexpr int largeAdvance = 8;

// The glyphs as bit rows (bit j = column j), read once from the glyph
// strings; rows 1..9 of the small font and 1..12 of the large one, columns
// past a small glyph's width left out. Width -1: no glyph. Only the game's
// own characters have glyphs; anything else is skipped without advancing,
// which keeps a stray byte from reading a placeholder.
struct GlyphBits {
    int8_t width;
    uint8_t rows[largeRows];
};

struct FontBits {
    GlyphBits small[128];
    GlyphBits large[128];
};

const FontBits& fontBits() {
    static const FontBits bits = [] {
        FontBits built{};
        for (int c = 0; c < 128; ++c) {
            GlyphBits& small = built.small[c];
            small.width = -1;
            if (smallFontHasGlyph(c)) {
                const char* glyph = smallFont[c];
                small.width = static_cast<int8_t>(glyph[0] - '0');
                for (int i = 1; i <= smallRows; ++i)
                    for (int j = 0; j < small.width; ++j)
                        if (glyph[8 * i + j] != '0') small.rows[i - 1] |= static_cast<uint8_t>(1 << j);
            }
            GlyphBits& large = built.large[c];
            large.width = -1;
            if (largeFontHasGlyph(c)) {
                const char* glyph = largeFont[c];
                large.width = largeAdvance;
                for (int i = 1; i <= largeRows; ++i)
                    for (int j = 0; j < largeAdvance; ++j)
                        if (glyph[10 * i + j] != '0') large.rows[i - 1] |= static_cast<uint8_t>(1 << j);
            }
        }
        return built;
    }();
    return bits;
}

const GlyphBits* smallGlyph(unsigned char c) {
    if (c >= 128) return nullptr;
    const GlyphBits& glyph = fontBits().small[c];
    return glyph.width < 0 ? nullptr : &glyph;
}

// The ink of one glyph with its row 1 on frame row `top`, rows going down;
// clipped to the frame pixel by pixel.
void inkGlyph(uint8_t* frame, const GlyphBits& glyph, int rowCount, int pen, int top, uint8_t r, uint8_t g,
              uint8_t b) {
    // Columns of the glyph that fall inside the frame.
    unsigned columns = 0xFFu;
    if (pen < 0) columns = pen <= -8 ? 0 : columns << -pen;
    if (pen > screenWidth - 8) columns = pen >= screenWidth ? 0 : columns & (0xFFu >> (pen - (screenWidth - 8)));
    if ((columns & 0xFFu) == 0) return;
    for (int i = 0; i < rowCount; ++i) {
        const int row = top - i;
        if (row < 0 || row >= screenHeight) continue;
        unsigned ink = glyph.rows[i] & columns;
        const ptrdiff_t start = static_cast<ptrdiff_t>(row) * screenWidth + pen;
        while (ink) {
            uint8_t* const pixel = frame + (start + __builtin_ctz(ink)) * 3;
            ink &= ink - 1;
            pixel[0] = r;
            pixel[1] = g;
            pixel[2] = b;
        }
    }
}
}  // namespace

void drawText(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* const frame = frameBuffer;
    int pen = x;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(textLine); *p; ++p) {
        const GlyphBits* glyph = smallGlyph(*p);
        if (!glyph) continue;
        inkGlyph(frame, *glyph, smallRows, pen, y + 1, r, g, b);
        pen += glyph->width + 1;
    }
}

void drawTextPick(int x, int y, uint8_t r, uint8_t g, uint8_t b, int32_t id) {
    uint8_t* const frame = frameBuffer;
    int32_t* const picks = pickBuffer;
    int pen = x;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(textLine); *p; ++p) {
        const GlyphBits* glyph = smallGlyph(*p);
        if (!glyph) continue;
        inkGlyph(frame, *glyph, smallRows, pen, y + 1, r, g, b);
        // The id box sits two rows below the ink, over the glyph's width.
        const int left = std::max(pen, 0);
        const int right = std::min(pen + glyph->width, static_cast<int>(screenWidth));
        if (left < right)
            for (int row = std::max(y - smallRows, 0); row <= std::min(y - 1, screenHeight - 1); ++row)
                std::fill_n(picks + static_cast<ptrdiff_t>(row) * screenWidth + left, right - left, id);
        pen += glyph->width + 1;
    }
}

void drawTextLarge(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* const frame = frameBuffer;
    int pen = x;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(textLine); *p; ++p) {
        if (*p >= 128) continue;
        const GlyphBits& glyph = fontBits().large[*p];
        if (glyph.width < 0) continue;
        inkGlyph(frame, glyph, largeRows, pen, y - 1, r, g, b);
        pen += largeAdvance;
    }
}

int textWidth() {
    int width = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(textLine); *p; ++p) {
        const GlyphBits* glyph = smallGlyph(*p);
        if (glyph) width += glyph->width + 1;
    }
    return width;
}
