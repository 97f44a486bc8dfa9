#include "render/draw.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "base/config.h"
#include "base/frame_buffers.h"
#include "base/tables.h"
#include "base/view.h"
#include "render/images.h"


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

// A row of `count` pixels. The runs are short, so they are copied in fixed
// pieces of 16, 8, 4 or 2 bytes, the last piece ending at the run's end
// (pieces may overlap: picture and frame never do), instead of through a
// copy of any length, which costs more to start than these runs take.
void copyPixels(uint8_t* target, const uint8_t* source, int count) {
    const size_t bytes = static_cast<size_t>(count) * 3;
    auto piece = [&](size_t at, auto size) { std::memcpy(target + at, source + at, decltype(size)::value); };
    using Sixteen = std::integral_constant<size_t, 16>;
    using Eight = std::integral_constant<size_t, 8>;
    using Four = std::integral_constant<size_t, 4>;
    using Two = std::integral_constant<size_t, 2>;
    if (bytes >= 16) {
        for (size_t at = 0; at + 16 < bytes; at += 16) piece(at, Sixteen{});
        piece(bytes - 16, Sixteen{});
    } else if (bytes >= 8) {
        piece(0, Eight{});
        piece(bytes - 8, Eight{});
    } else if (bytes >= 4) {
        piece(0, Four{});
        piece(bytes - 4, Four{});
    } else {
        piece(0, Two{});
        piece(bytes - 2, Two{});
    }
}

// `count` pick ids, two to a store.
void fillPickIds(int32_t* target, int count, int32_t id) {
    uint64_t pair;
    const int32_t ids[2] = {id, id};
    std::memcpy(&pair, ids, sizeof pair);
    int k = 0;
    for (; k + 2 <= count; k += 2) std::memcpy(target + k, &pair, sizeof pair);
    if (k < count) target[k] = id;
}

bool isTransparentKey(const uint8_t* p) {
    return p[1] == 0 && ((p[0] == 0 && p[2] == 0) || (p[0] == 255 && p[2] == 246));
}

// The opaque runs of a sprite's rows, found once and kept with a copy of
// the picture they were found in: they are used again only while the slot
// holds exactly that picture, byte for byte, which one comparison of the
// bytes tells far faster than looking at every pixel's colour.
constexpr int cachedSide = 64;
constexpr int cachedSprites = 16;

struct Run {
    uint8_t first, end;
};

struct SpriteRuns {
    int slot = -1;
    int width = 0, height = 0;
    uint8_t pixels[cachedSide * cachedSide * 3];
    uint16_t rowStart[cachedSide + 1];  // the runs of row i: rowStart[i] .. rowStart[i + 1] - 1
    Run runs[cachedSide * cachedSide / 2];
};

SpriteRuns spriteRuns[cachedSprites];

const SpriteRuns* runsOf(int slot, const ImageSlot& image) {
    if (image.width <= 0 || image.height <= 0 || image.width > cachedSide || image.height > cachedSide) return nullptr;
    const size_t bytes = static_cast<size_t>(image.width) * image.height * 3;
    SpriteRuns& entry = spriteRuns[slot % cachedSprites];
    if (entry.slot == slot && entry.width == image.width && entry.height == image.height &&
        std::memcmp(entry.pixels, image.pixels, bytes) == 0)
        return &entry;
    entry.slot = slot;
    entry.width = image.width;
    entry.height = image.height;
    std::memcpy(entry.pixels, image.pixels, bytes);
    int count = 0;
    for (int i = 0; i < image.height; ++i) {
        entry.rowStart[i] = static_cast<uint16_t>(count);
        const uint8_t* row = image.pixels + static_cast<ptrdiff_t>(image.width) * i * 3;
        int j = 0;
        while (j < image.width) {
            while (j < image.width && isTransparentKey(row + j * 3)) ++j;
            const int first = j;
            while (j < image.width && !isTransparentKey(row + j * 3)) ++j;
            if (j > first) entry.runs[count++] = {static_cast<uint8_t>(first), static_cast<uint8_t>(j)};
        }
    }
    entry.rowStart[image.height] = static_cast<uint16_t>(count);
    return &entry;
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
    const SpriteRuns* const known = transparent ? runsOf(slot, image) : nullptr;
    for (int i = rows.first; i < rows.end; ++i) {
        const uint8_t* const source = pixels + (static_cast<ptrdiff_t>(width) * i) * 3;
        uint8_t* const target = frame + (static_cast<ptrdiff_t>(y + i) * screenWidth + x) * 3;
        if (!transparent) {
            copyPixels(target + columns.first * 3, source + columns.first * 3, columns.end - columns.first);
            continue;
        }
        if (known) {
            for (int k = known->rowStart[i]; k < known->rowStart[i + 1]; ++k) {
                const int first = std::max<int>(known->runs[k].first, columns.first);
                const int end = std::min<int>(known->runs[k].end, columns.end);
                if (first < end) copyPixels(target + first * 3, source + first * 3, end - first);
            }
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
        fillPickIds(picks + static_cast<ptrdiff_t>(y + 1 + i) * screenWidth + x + columns.first,
                    columns.end - columns.first, id);
}
