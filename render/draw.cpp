#include "render/draw.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "core/config.h"
#include "core/world.h"
#include "render/images.h"

bool insideFrame(int x, int y) { return x >= 0 && x < screenWidth && y >= 0 && y < screenHeight; }

void fillFrame(uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* const frame = frameBuffer;
    for (int i = 0; i < screenWidth * screenHeight; ++i) {
        frame[i * 3] = r;
        frame[i * 3 + 1] = g;
        frame[i * 3 + 2] = b;
    }
}

void putPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    if (!insideFrame(x, y)) return;
    uint8_t* pixel = frameBuffer + (x + y * screenWidth) * 3;
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
}

void putPickId(int x, int y, int32_t id) {
    if (!insideFrame(x, y)) return;
    pickBuffer[x + y * screenWidth] = id;
}

int32_t pickIdAt(int x, int y) {
    if (!insideFrame(x, y)) return 0;
    return pickBuffer[x + y * screenWidth];
}

// The error term starts at the minor run, not at zero or half of it; that
// fixes where the steps of every line fall.
void drawLine(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const int sx = x1 > x0 ? 1 : (x1 < x0 ? -1 : 0);
    const int sy = y1 > y0 ? 1 : (y1 < y0 ? -1 : 0);
    int x = x0;
    int y = y0;
    putPixel(x, y, r, g, b);
    if (dx > dy) {
        int e = dy;
        for (int n = 0; n < dx; ++n) {
            e += dy;
            if (e > dx) {
                e -= dx;
                y += sy;
            }
            x += sx;
            putPixel(x, y, r, g, b);
        }
    } else {
        int e = dx;
        for (int n = 0; n < dy; ++n) {
            e += dx;
            if (e > dy) {
                e -= dy;
                x += sx;
            }
            y += sy;
            putPixel(x, y, r, g, b);
        }
    }
}

namespace {
// The part of a picture of `extent` pixels placed at `place` that falls on a
// frame `limit` pixels long: columns (or rows) first .. end - 1.
struct Span {
    int first, end;
};

Span clipSpan(int place, int extent, int limit) {
    const int64_t first = std::max<int64_t>(0, -int64_t{place});
    const int64_t end = std::min<int64_t>(extent, int64_t{limit} - place);
    if (first >= end) return {0, 0};
    return {static_cast<int>(first), static_cast<int>(end)};
}

// A row of `count` pixels; the 16-pixel rows of the tiles as one fixed copy.
void copyPixels(uint8_t* target, const uint8_t* source, int count) {
    if (count == 16)
        std::memcpy(target, source, 16 * 3);
    else
        std::memcpy(target, source, static_cast<size_t>(count) * 3);
}

bool isTransparentKey(const uint8_t* p) {
    return p[1] == 0 && ((p[0] == 0 && p[2] == 0) || (p[0] == 255 && p[2] == 246));
}

// Row by row over the part inside the frame, whole runs at a time: every
// pixel of an opaque picture is one run per row; a sprite's rows are cut at
// its transparent keys, which are skipped a run at a time.
void blit(int x, int y, int slot, bool transparent) {
    if (slot < 0 || slot >= imageCapacity) return;
    const ImageSlot& image = images[slot];
    const uint8_t* const pixels = image.pixels;
    if (!pixels) return;
    const int width = image.width;
    const Span columns = clipSpan(x, width, screenWidth);
    const Span rows = clipSpan(y, image.height, screenHeight);
    if (columns.first >= columns.end) return;
    uint8_t* const frame = frameBuffer;
    for (int i = rows.first; i < rows.end; ++i) {
        const uint8_t* const source = pixels + (static_cast<ptrdiff_t>(width) * i) * 3;
        uint8_t* const target = frame + (static_cast<ptrdiff_t>(y + i) * screenWidth + x) * 3;
        if (!transparent) {
            copyPixels(target + columns.first * 3, source + columns.first * 3, columns.end - columns.first);
            continue;
        }
        int j = columns.first;
        while (j < columns.end) {
            while (j < columns.end && isTransparentKey(source + j * 3)) ++j;
            const int runStart = j;
            while (j < columns.end && !isTransparentKey(source + j * 3)) ++j;
            if (j > runStart) copyPixels(target + runStart * 3, source + runStart * 3, j - runStart);
        }
    }
}
}  // namespace

void drawSprite(int x, int y, int slot) { blit(x, y, slot, true); }
void drawImage(int x, int y, int slot) { blit(x, y, slot, false); }

// Rows y + 1 .. y + height: the rectangle sits one row above the picture.
void pickImage(int x, int y, int slot, int32_t id) {
    if (slot < 0 || slot >= imageCapacity) return;
    const ImageSlot& image = images[slot];
    const Span columns = clipSpan(x, image.width, screenWidth);
    const Span rows = clipSpan(y + 1, image.height, screenHeight);
    if (columns.first >= columns.end) return;
    int32_t* const picks = pickBuffer;
    for (int i = rows.first; i < rows.end; ++i)
        std::fill_n(picks + static_cast<ptrdiff_t>(y + 1 + i) * screenWidth + x + columns.first,
                    columns.end - columns.first, id);
}
