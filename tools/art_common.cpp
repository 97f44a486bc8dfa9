/*
 * Stores pictures as RGB bytes and paints into them pixel by pixel. Text art goes through
 * checkedSprite and pictureFromRows to paletteColour, and the drawing helpers write with
 * Picture::set, so shapes may hang over an edge. Transparency is a colour value, not a separate
 * channel, so shade and mixColour move their results off those values. Lighting comes before
 * outlining, and a shadow is cast before the sprite is laid over the ground.
 */
#include "tools/art.h"

#include <stdexcept>

Picture::Picture(int w, int h, Colour fill) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3) {
    for (int i = 0; i < w * h; ++i) {
        rgb[i * 3] = fill.r;
        rgb[i * 3 + 1] = fill.g;
        rgb[i * 3 + 2] = fill.b;
    }
}

void Picture::set(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // Pixels run row by row from the bottom, three bytes each: in a 16-wide picture (3, 2) starts
    // at (2 * 16 + 3) * 3 = 105.
    uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
}

Colour Picture::get(int x, int y) const {
    // Outside counts as transparent, so lightFromUpperLeft treats the picture's border as open
    // space.
    if (x < 0 || y < 0 || x >= width || y >= height) return transparentKey;
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
}

// A new code must also go into the list in checkedSprite, and its colour must not be pure black or
// the key, or it would count as transparent.
Colour paletteColour(char code) {
    switch (code) {
        case 'k': return {22, 18, 28};
        case '1': return {54, 52, 62};
        case '2': return {92, 90, 102};
        case '3': return {142, 140, 152};
        case '4': return {196, 196, 206};
        case 'w': return {246, 244, 236};
        case 'b': return {72, 46, 30};
        case 'n': return {122, 80, 46};
        case 'o': return {178, 122, 66};
        case 't': return {222, 178, 122};
        case 'r': return {140, 28, 32};
        case 'R': return {218, 58, 48};
        case 'p': return {240, 152, 142};
        case 'O': return {232, 132, 34};
        case 'y': return {242, 210, 62};
        case 'Y': return {255, 244, 156};
        case 'G': return {32, 88, 42};
        case 'g': return {62, 150, 62};
        case 'l': return {144, 212, 92};
        case 'B': return {32, 42, 112};
        case 'u': return {62, 104, 204};
        case 'c': return {124, 192, 242};
        case 'v': return {82, 40, 122};
        case 'V': return {152, 92, 204};
        case 's': return {232, 182, 142};
        case 'S': return {188, 128, 98};
        case 'q': return {40, 140, 130};
        case 'Q': return {110, 210, 196};
        default: return transparentKey;
    }
}

// The first row sets the width: longer rows are cut, shorter ones leave transparent pixels.
Picture pictureFromRows(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height ? static_cast<int>(rows[0].size()) : 0;
    Picture picture(width, height);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width && x < static_cast<int>(rows[row].size()); ++x)
            picture.set(x, height - 1 - row, paletteColour(rows[row][x]));
    return picture;
}

bool isTransparent(Colour c) {
    return (c.r == 0 && c.g == 0 && c.b == 0) ||
           (c.r == transparentKey.r && c.g == transparentKey.g && c.b == transparentKey.b);
}

static uint8_t clampChannel(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// Sums are taken as int before clamping, so they cannot wrap. Code '1', {54, 52, 62}, shaded by
// -62 clamps to pure black and becomes {1, 1, 2}. A transparent input can turn opaque, so skip
// such pixels before calling.
Colour shade(Colour c, int amount) {
    Colour out{clampChannel(c.r + amount), clampChannel(c.g + amount), clampChannel(c.b + amount)};
    // Shading must never land on a key colour.
    if (isTransparent(out)) out = {1, 1, 2};
    return out;
}

Colour mixColour(Colour a, Colour b, int towardB) {
    // 0 keeps a and 256 gives b: from 104 to 10 at 110 is 104 - 40 = 64, the division dropping the
    // fraction.
    auto mix = [towardB](int x, int y) { return clampChannel(x + (y - x) * towardB / 256); };
    Colour out{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
    if (isTransparent(out)) out = {1, 1, 2};
    return out;
}

uint32_t artNoise(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return (h ^ (h >> 16)) & 0xFFFF;
}

void fillRect(Picture& p, int x0, int y0, int x1, int y1, Colour c) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) p.set(x, y, c);
}

void drawLineOn(Picture& p, int x0, int y0, int x1, int y1, Colour c) {
    const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const int dy = y1 > y0 ? y1 - y0 : y0 - y1;
    const int steps = dx > dy ? dx : dy;
    for (int i = 0; i <= steps; ++i) {
        // Adding or taking away steps before dividing by 2 * steps rounds to the nearest pixel in
        // either direction: (0, 0) to (4, 2) visits y = 0, 1, 1, 2, 2. With steps 0 there is one
        // point and no division.
        const int x = steps ? x0 + ((x1 - x0) * i * 2 + (x1 > x0 ? steps : -steps)) / (2 * steps) : x0;
        const int y = steps ? y0 + ((y1 - y0) * i * 2 + (y1 > y0 ? steps : -steps)) / (2 * steps) : y0;
        p.set(i == steps ? x1 : x, i == steps ? y1 : y, c);
    }
}

void fillEllipse(Picture& p, float cx, float cy, float rx, float ry, Colour c) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Measured at the pixel's centre, so cx = 8 is the exact middle of a 16-wide tile:
            // pixels 1 and 14 both lie 6.5 away.
            const float u = (static_cast<float>(x) + 0.5f - cx) / rx;
            const float v = (static_cast<float>(y) + 0.5f - cy) / ry;
            if (u * u + v * v <= 1.0f) p.set(x, y, c);
        }
}

void overlay(Picture& base, const Picture& top, int x, int y) {
    for (int j = 0; j < top.height; ++j)
        for (int i = 0; i < top.width; ++i) {
            const Colour c = top.get(i, j);
            if (!isTransparent(c)) base.set(x + i, y + j, c);
        }
}

void outlineShape(Picture& p) {
    // Neighbours are read from the copy; otherwise fresh ink would count as drawn and spread
    // across the picture.
    const Picture before = p;
    const Colour ink = paletteColour('k');
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (!isTransparent(before.get(x, y))) continue;
            const bool touches = (x > 0 && !isTransparent(before.get(x - 1, y))) ||
                                 (x + 1 < p.width && !isTransparent(before.get(x + 1, y))) ||
                                 (y > 0 && !isTransparent(before.get(x, y - 1))) ||
                                 (y + 1 < p.height && !isTransparent(before.get(x, y + 1)));
            if (touches) p.set(x, y, ink);
        }
}

// Mirror before lighting, or the lit side ends up on the right.
Picture mirrored(const Picture& p) {
    Picture out(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) out.set(p.width - 1 - x, y, p.get(x, y));
    return out;
}

void lightFromUpperLeft(Picture& p, int amount) {
    const Picture before = p;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const Colour c = before.get(x, y);
            if (isTransparent(c)) continue;
            // An ink ring would hide these open neighbours, hence lighting comes first. Pixels
            // open on both sides, such as those of a one-pixel line, keep their colour.
            const bool litEdge = isTransparent(before.get(x - 1, y)) || isTransparent(before.get(x, y + 1));
            const bool shadedEdge = isTransparent(before.get(x + 1, y)) || isTransparent(before.get(x, y - 1));
            if (litEdge && !shadedEdge) p.set(x, y, shade(c, amount));
            else if (shadedEdge && !litEdge) p.set(x, y, shade(c, -amount));
        }
}

void castShadow(Picture& ground, const Picture& sprite, int x, int y) {
    const Picture before = ground;
    for (int j = 0; j < sprite.height; ++j)
        for (int i = 0; i < sprite.width; ++i) {
            if (isTransparent(sprite.get(i, j))) continue;
            const int gx = x + i + 1, gy = y + j - 1;
            if (gx < 0 || gy < 0 || gx >= ground.width || gy >= ground.height) continue;
            // The ground should be opaque here, since a key pixel would mix into a visible colour.
            ground.set(gx, gy, mixColour(before.get(gx, gy), {10, 8, 14}, 110));
        }
}

Picture checkedSprite(const std::string& name, const Rows& rows) {
    static const std::string codes = ".k1234wbnotrRpOyYGglBucvVsSqQ";
    if (rows.size() != 16) throw std::runtime_error(name + ": needs 16 rows");
    for (const std::string& row : rows) {
        if (row.size() != 16) throw std::runtime_error(name + ": row \"" + row + "\" is not 16 wide");
        for (char c : row)
            if (codes.find(c) == std::string::npos)
                throw std::runtime_error(name + ": unknown colour in \"" + row + "\"");
    }
    return pictureFromRows(rows);
}

Rows recolour(Rows rows, const std::string& from, const std::string& to) {
    for (std::string& row : rows)
        for (char& c : row) {
            // Each character is looked up once, so "rR" to "Rr" swaps the two. The target string
            // must be at least as long as the source string.
            const size_t at = from.find(c);
            if (at != std::string::npos) c = to[at];
        }
    return rows;
}
