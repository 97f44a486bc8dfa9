#include "render/draw.h"

#include <cstdlib>

#include "base/config.h"
#include "base/tables.h"
#include "base/view.h"
#include "render/images.h"


void fillFrame(uint8_t r, uint8_t g, uint8_t b) {
    for (int i = 0; i < screenWidth * screenHeight; ++i) {
        frameBuffer[i * 3] = r;
        frameBuffer[i * 3 + 1] = g;
        frameBuffer[i * 3 + 2] = b;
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
void blit(int x, int y, int slot, bool transparent) {
    if (slot < 0 || slot >= imageCapacity) return;
    const ImageSlot& image = images[slot];
    if (!image.pixels) return;
    for (int i = 0; i < image.height; ++i) {
        for (int j = 0; j < image.width; ++j) {
            const uint8_t* p = image.pixels + (j + image.width * i) * 3;
            if (transparent && p[1] == 0 &&
                ((p[0] == 0 && p[2] == 0) || (p[0] == 255 && p[2] == 246)))
                continue;
            putPixel(x + j, y + i, p[0], p[1], p[2]);
        }
    }
}
}  // namespace

void drawSprite(int x, int y, int slot) { blit(x, y, slot, true); }
void drawImage(int x, int y, int slot) { blit(x, y, slot, false); }

void pickImage(int x, int y, int slot, int32_t id) {
    if (slot < 0 || slot >= imageCapacity) return;
    const ImageSlot& image = images[slot];
    for (int i = 0; i < image.height; ++i)
        for (int j = 0; j < image.width; ++j) putPickId(x + j, y + image.height - i, id);
}
