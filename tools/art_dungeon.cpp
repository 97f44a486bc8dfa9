// Dungeon cells and furniture, 16 x 16. Every tile is painted wholly (the map
// view draws terrain opaque), so furniture stands on a copy of the floor.
#include <algorithm>

#include "tools/art.h"

namespace {

const Colour ink = paletteColour('k');

int wrap(int v) { return (v % 16 + 16) % 16; }

// Irregular flagstones laid flat: each pixel belongs to the nearest of a few
// stone centres (measured across the tile's edges, so neighbouring tiles join
// into one paving) and the joints run where two stones meet. Warm, dark and
// of low contrast, with no courses, so that it never reads as the raised
// blue-grey wall.
constexpr int stoneCount = 6;
constexpr int stoneCentres[stoneCount][2] = {{2, 3}, {9, 1}, {14, 7}, {6, 8}, {11, 13}, {2, 12}};

int torusDistance2(int x, int y, int cx, int cy) {
    int dx = wrap(x - cx), dy = wrap(y - cy);
    dx = std::min(dx, 16 - dx);
    dy = std::min(dy, 16 - dy);
    return dx * dx + dy * dy;
}

// The stone under a pixel, or -1 on a joint.
int stoneAt(int x, int y) {
    int best = 0, bestD = 1 << 20, secondD = 1 << 20;
    for (int k = 0; k < stoneCount; ++k) {
        const int d = torusDistance2(x, y, stoneCentres[k][0], stoneCentres[k][1]);
        if (d < bestD) {
            secondD = bestD;
            bestD = d;
            best = k;
        } else if (d < secondD) {
            secondD = d;
        }
    }
    return secondD - bestD <= 3 ? -1 : best;
}

Picture floorTile() {
    Picture p(16, 16);
    const Colour stone = {104, 92, 78}, joint = {70, 62, 54};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int k = stoneAt(x, y);
            if (k < 0) {
                p.set(x, y, joint);
                continue;
            }
            int amount = static_cast<int>(artNoise(x, y, 7) % 7) - 3 + (k * 5) % 9 - 4;
            // A soft lit lip where a stone meets the joint above or to its
            // left, a soft shade on the other side.
            if (stoneAt(x - 1, y) < 0 || stoneAt(x, y + 1) < 0) amount += 7;
            else if (stoneAt(x + 1, y) < 0 || stoneAt(x, y - 1) < 0) amount -= 6;
            p.set(x, y, shade(stone, amount));
        }
    return p;
}

// Pale marble in large squares with grey veins.
Picture marbleTile() {
    Picture p(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool dark = ((x / 8) + (y / 8)) % 2;
            Colour c = dark ? Colour{150, 146, 156} : Colour{206, 202, 196};
            c = shade(c, static_cast<int>(artNoise(x, y, 11) % 7) - 3);
            if ((x + 2 * y) % 11 == 0 && artNoise(x, y, 12) % 3) c = shade(c, -30);
            if (x % 8 == 0 || y % 8 == 0) c = shade(c, -44);
            p.set(x, y, c);
        }
    return p;
}

// Raised blocks of cool blue-grey stone, lit from the upper left, in three
// courses: clearly higher and lighter than the floor.
Picture wallTile() {
    Picture p(16, 16);
    const Colour block = {128, 130, 150}, mortar = {34, 32, 44};
    auto isMortar = [](int x, int y) {
        x = wrap(x);
        y = wrap(y);
        if (y == 0 || y == 5 || y == 10) return true;
        const int course = y / 5;
        return course == 1 ? x == 0 || x == 8 : x == 4 || x == 12;
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (isMortar(x, y)) {
                p.set(x, y, mortar);
                continue;
            }
            int amount = static_cast<int>(artNoise(x, y, 3) % 11) - 5;
            if (isMortar(x, y + 1) || isMortar(x - 1, y)) amount += 34;
            else if (isMortar(x, y - 1) || isMortar(x + 1, y)) amount -= 34;
            p.set(x, y, shade(block, amount));
        }
    return p;
}

// A piece of furniture: shaded, outlined, with its shadow on the floor.
Picture onFloor(Picture sprite, bool light = true) {
    if (light) lightFromUpperLeft(sprite, 26);
    outlineShape(sprite);
    Picture tile = floorTile();
    castShadow(tile, sprite);
    overlay(tile, sprite);
    return tile;
}

Picture sprite16() { return Picture(16, 16); }

Picture doorTile(bool opened) {
    Picture p = wallTile();
    // The opening in the wall, then either the shut planks or the dark
    // passage with the door leaf swung against the jamb.
    fillRect(p, 2, 0, 13, 15, ink);
    if (!opened) {
        for (int x = 3; x <= 12; ++x)
            for (int y = 0; y <= 14; ++y) {
                Colour wood = paletteColour((x - 3) % 3 == 2 ? 'b' : 'n');
                if ((x - 3) % 3 == 0) wood = shade(wood, 18);
                p.set(x, y, shade(wood, static_cast<int>(artNoise(x, y, 5) % 9) - 4));
            }
        for (int band : {3, 11}) {
            fillRect(p, 3, band, 12, band + 1, paletteColour('2'));
            fillRect(p, 3, band + 1, 12, band + 1, paletteColour('3'));
        }
        p.set(10, 7, paletteColour('y'));
        p.set(10, 6, paletteColour('O'));
        p.set(9, 7, paletteColour('O'));
    } else {
        Picture floor = floorTile();
        for (int x = 3; x <= 12; ++x)
            for (int y = 0; y <= 14; ++y) p.set(x, y, mixColour(floor.get(x, y), ink, 90));
        fillRect(p, 3, 0, 5, 14, paletteColour('n'));
        fillRect(p, 3, 0, 3, 14, paletteColour('o'));
        fillRect(p, 3, 3, 5, 3, paletteColour('2'));
        fillRect(p, 3, 11, 5, 11, paletteColour('2'));
    }
    return p;
}

// The two stairs differ in shape, not only in the arrow's colour. Up: a
// flight of lit steps standing on the floor and climbing to the right, seen
// from the side. Down: a dark shaft framed by a stone rim in the floor, its
// steps sinking out of sight toward the bottom.
Picture stairsUpTile() {
    Picture s(16, 16);
    const Colour stone = {150, 146, 150};
    for (int step = 0; step < 4; ++step) {
        const int x0 = 1 + step * 3, top = 3 + step * 3;
        fillRect(s, x0, 1, 14, top, shade(stone, -30 + step * 6));   // riser and side
        fillRect(s, x0, top, 14, top, shade(stone, 40 + step * 8));  // lit tread
    }
    Picture tile = onFloor(s);
    Picture arrow(16, 16);
    const Colour yellow = {255, 236, 110};
    for (int i = 0; i < 3; ++i) fillRect(arrow, 4 - i, 13 - i, 4 + i, 13 - i, yellow);
    fillRect(arrow, 4, 8, 4, 10, yellow);
    outlineShape(arrow);
    overlay(tile, arrow);
    return tile;
}

Picture stairsDownTile() {
    Picture p = floorTile();
    const Colour rim = {128, 130, 150};
    fillRect(p, 1, 1, 14, 14, shade(rim, -24));
    fillRect(p, 1, 14, 14, 14, shade(rim, 30));
    fillRect(p, 1, 1, 1, 14, shade(rim, 16));
    fillRect(p, 3, 2, 12, 12, {12, 10, 14});
    // Steps from the top edge down into the dark, each narrower and dimmer.
    for (int step = 0; step < 4; ++step) {
        const int y = 11 - step * 2, inset = step;
        const uint8_t v = static_cast<uint8_t>(150 - step * 34);
        fillRect(p, 3 + inset, y, 12 - inset, y, {v, static_cast<uint8_t>(v - 6), static_cast<uint8_t>(v - 14)});
    }
    Picture arrow(16, 16);
    const Colour orange = {244, 128, 44};
    for (int i = 0; i < 3; ++i) fillRect(arrow, 8 - i - 1, 2 + i, 8 + i, 2 + i, orange);
    fillRect(arrow, 7, 5, 8, 6, orange);
    outlineShape(arrow);
    overlay(p, arrow);
    return p;
}

// Closed, the lid is shut under its gold bands and lock; opened, the lid is
// thrown back (its pale inside showing) and the box gapes black and empty.
Picture chestSprite(bool open) {
    Picture s = sprite16();
    const Colour wood = paletteColour('n'), band = paletteColour('y');
    fillRect(s, 2, 2, 13, 8, wood);
    for (int x = 2; x <= 13; ++x)
        if ((x - 2) % 4 == 3) fillRect(s, x, 2, x, 8, paletteColour('b'));
    fillRect(s, 2, 2, 2, 8, band);
    fillRect(s, 13, 2, 13, 8, band);
    if (!open) {
        fillRect(s, 2, 9, 13, 12, paletteColour('o'));
        fillRect(s, 3, 13, 12, 13, paletteColour('o'));
        fillRect(s, 2, 9, 13, 9, band);
        fillRect(s, 2, 9, 2, 12, band);
        fillRect(s, 13, 9, 13, 12, band);
        fillRect(s, 6, 6, 9, 10, paletteColour('Y'));
        fillRect(s, 7, 7, 8, 8, ink);
    } else {
        fillRect(s, 2, 11, 13, 15, paletteColour('t'));
        fillRect(s, 2, 11, 13, 11, paletteColour('b'));
        fillRect(s, 2, 15, 13, 15, band);
        fillRect(s, 3, 5, 12, 9, {14, 10, 12});
        fillRect(s, 2, 9, 13, 10, paletteColour('o'));
        fillRect(s, 2, 10, 13, 10, band);
    }
    return s;
}

// Lit: a gold stand with three tall candles, flames and a warm glow on the
// floor. Spent: the stand tarnished grey-brown, the candles burnt to stubs
// with a drip of wax, no light, a thread of smoke.
Picture candelabrumSprite(bool lit) {
    Picture s = sprite16();
    const Colour metal = lit ? paletteColour('y') : Colour{120, 104, 80};
    const Colour foot = lit ? paletteColour('O') : Colour{86, 74, 60};
    fillRect(s, 5, 1, 10, 1, foot);
    fillRect(s, 6, 2, 9, 2, metal);
    fillRect(s, 7, 3, 8, 7, metal);
    fillRect(s, 3, 7, 12, 7, metal);
    fillRect(s, 3, 8, 3, 8, metal);
    fillRect(s, 12, 8, 12, 8, metal);
    for (int x : {3, 7, 12}) {
        const int w = x == 7 ? 1 : 0, base = x == 7 ? 8 : 9;
        if (lit) {
            fillRect(s, x, base, x + w, base + 2, paletteColour('w'));
            fillRect(s, x, base + 3, x + w, base + 4, paletteColour('O'));
            fillRect(s, x, base + 5, x + w, base + 5, paletteColour('Y'));
        } else {
            fillRect(s, x, base, x + w, base, paletteColour('4'));
            s.set(x + w + 1, base, paletteColour('4'));
        }
    }
    return s;
}

Picture candelabrumTile(bool lit) {
    Picture sprite = candelabrumSprite(lit);
    lightFromUpperLeft(sprite, 26);
    outlineShape(sprite);
    Picture tile = floorTile();
    if (lit)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int d2 = (x - 7) * (x - 7) + (y - 12) * (y - 12);
                if (d2 < 81) tile.set(x, y, mixColour(tile.get(x, y), {255, 196, 90}, (81 - d2) * 80 / 81));
            }
    castShadow(tile, sprite);
    overlay(tile, sprite);
    if (!lit)
        for (auto [x, y] : {std::pair{8, 10}, {7, 11}, {7, 12}, {8, 13}, {8, 14}, {3, 11}, {4, 12}, {12, 11}})
            tile.set(x, y, paletteColour('3'));
    return tile;
}

// A coffin lying on the floor, head to the left: narrow at the head, widest
// at the shoulders, tapering to the feet, its dark side showing under the lid
// so it stands as a box, a raised panel on the lid and brass handles on the
// side. Opened, the lid lies pushed aside above the box and the dark inside
// shows a skull.
constexpr int coffinHalf[16] = {0, 2, 3, 4, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 1, 0};
constexpr int coffinMiddle = 8;

void coffinOutline(Picture& s, int dy, Colour colour, int inset) {
    for (int x = 1 + inset; x <= 14 - inset; ++x) {
        const int h = coffinHalf[x] - inset;
        if (h >= 0) fillRect(s, x, coffinMiddle + dy - h, x, coffinMiddle + dy + h, colour);
    }
}

Picture coffinSprite(bool open) {
    Picture s = sprite16();
    // The side, two rows deep under the lid's lower edge.
    coffinOutline(s, -2, paletteColour('b'), 0);
    coffinOutline(s, -1, paletteColour('b'), 0);
    for (int x : {4, 10}) s.set(x, coffinMiddle - 2 - coffinHalf[x], paletteColour('y'));
    if (!open) {
        coffinOutline(s, 0, paletteColour('n'), 0);
        coffinOutline(s, 0, paletteColour('o'), 1);
        coffinOutline(s, 0, paletteColour('n'), 2);
        // A cross laid along the lid, its head toward the coffin's head.
        fillRect(s, 4, coffinMiddle, 11, coffinMiddle, paletteColour('t'));
        fillRect(s, 6, coffinMiddle - 1, 6, coffinMiddle + 1, paletteColour('t'));
        return s;
    }
    coffinOutline(s, 0, {24, 18, 22}, 0);
    fillRect(s, 3, 8, 4, 9, paletteColour('4'));
    s.set(3, 8, paletteColour('1'));
    fillRect(s, 6, 8, 9, 8, paletteColour('3'));
    // The lid, pushed up and aside.
    for (int x = 3; x <= 15; ++x) {
        const int h = coffinHalf[x - 2] > 0 ? coffinHalf[x - 2] - 1 : 0;
        fillRect(s, x, 13 - h, x, 13 + h, paletteColour('n'));
    }
    fillRect(s, 5, 13, 13, 13, paletteColour('o'));
    return s;
}

// A square stone basin with a pillar in the middle. Full, blue water with
// ripples and a jet from the pillar's top; drunk dry, the bottom is bare,
// cracked and dusty and the pillar stands dry.
Picture fountainSprite(bool full) {
    Picture s = sprite16();
    const Colour rim = paletteColour('3');
    fillRect(s, 1, 1, 14, 10, rim);
    fillRect(s, 1, 10, 14, 10, paletteColour('4'));
    fillRect(s, 3, 3, 12, 8, full ? paletteColour('u') : Colour{84, 72, 60});
    if (full) {
        fillRect(s, 3, 8, 12, 8, Colour{40, 74, 160});
        for (auto [x, y] : {std::pair{4, 4}, {10, 6}, {5, 7}, {11, 4}}) s.set(x, y, paletteColour('c'));
    } else {
        for (auto [x, y] : {std::pair{4, 6}, {5, 5}, {5, 4}, {10, 7}, {11, 6}, {10, 4}, {11, 3}}) s.set(x, y, {50, 42, 36});
    }
    fillRect(s, 7, 4, 8, 10, paletteColour('4'));
    fillRect(s, 6, 10, 9, 11, paletteColour('4'));
    if (full) {
        fillRect(s, 7, 12, 8, 14, paletteColour('c'));
        fillRect(s, 6, 13, 9, 13, paletteColour('w'));
        s.set(5, 12, paletteColour('c'));
        s.set(10, 12, paletteColour('c'));
        s.set(4, 10, paletteColour('c'));
        s.set(11, 10, paletteColour('c'));
    } else {
        fillRect(s, 7, 11, 8, 11, paletteColour('2'));
    }
    return s;
}

// A pool of glowing water; `glow` is its light, shown as a halo.
Picture poolTile(Colour water, bool spent) {
    Picture s = sprite16();
    fillEllipse(s, 8, 8, 7, 6, paletteColour('2'));
    fillEllipse(s, 8, 8, 5.2f, 4.2f, spent ? Colour{66, 62, 64} : water);
    if (!spent) {
        fillEllipse(s, 7, 9, 2.6f, 1.8f, mixColour(water, paletteColour('w'), 150));
        s.set(6, 10, paletteColour('w'));
        s.set(10, 6, mixColour(water, paletteColour('w'), 120));
    } else {
        s.set(7, 8, paletteColour('1'));
        s.set(9, 7, paletteColour('1'));
    }
    Picture tile = onFloor(s);
    if (spent) return tile;
    Picture lit = tile;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int d2 = (x - 8) * (x - 8) + (y - 8) * (y - 8);
            if (d2 >= 40 && d2 < 70) lit.set(x, y, mixColour(tile.get(x, y), water, 70));
        }
    return lit;
}

Picture bonesTile(bool cleaned) {
    Picture s = sprite16();
    const Colour bone = paletteColour('4');
    if (!cleaned) {
        fillEllipse(s, 5, 10, 2.6f, 2.4f, bone);
        s.set(4, 10, ink);
        s.set(6, 10, ink);
        fillRect(s, 4, 8, 6, 8, paletteColour('3'));
        drawLineOn(s, 8, 4, 13, 9, bone);
        drawLineOn(s, 9, 10, 13, 5, bone);
        drawLineOn(s, 2, 3, 7, 5, bone);
        s.set(13, 10, bone);
        s.set(14, 9, bone);
    } else {
        s.set(4, 4, paletteColour('3'));
        s.set(5, 4, paletteColour('3'));
        s.set(11, 10, paletteColour('3'));
        s.set(9, 6, paletteColour('2'));
    }
    return onFloor(s, !cleaned);
}

Picture spawnTile(bool spent) {
    Picture tile = floorTile();
    // A scorched pit with a ring of runes, glowing red while it still breeds.
    const Colour rune = spent ? Colour{80, 60, 62} : paletteColour('R');
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int d2 = (x * 2 - 15) * (x * 2 - 15) + (y * 2 - 15) * (y * 2 - 15);
            if (d2 < 90) tile.set(x, y, spent ? Colour{44, 40, 42} : Colour{60, 12, 18});
            if (d2 < 30 && !spent) tile.set(x, y, paletteColour('r'));
            if (d2 >= 130 && d2 < 190) tile.set(x, y, rune);
        }
    if (!spent) {
        tile.set(7, 8, paletteColour('O'));
        tile.set(8, 7, paletteColour('y'));
    }
    return tile;
}

Picture circleTile(Colour ring, bool flames) {
    Picture tile = floorTile();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int d2 = (x * 2 - 15) * (x * 2 - 15) + (y * 2 - 15) * (y * 2 - 15);
            if (d2 >= 150 && d2 < 226) tile.set(x, y, ring);
            if (d2 >= 40 && d2 < 64) tile.set(x, y, shade(ring, -40));
        }
    // A star of five points inside the ring.
    const int star[6][2] = {{8, 14}, {3, 2}, {14, 10}, {1, 10}, {12, 2}, {8, 14}};
    for (int i = 0; i < 5; ++i) drawLineOn(tile, star[i][0], star[i][1], star[i + 1][0], star[i + 1][1], shade(ring, -20));
    if (flames) {
        for (int k = 0; k < 6; ++k) {
            const int fx = k == 0 ? 1 : k == 1 ? 13 : k == 2 ? 7 : k == 3 ? 3 : k == 4 ? 12 : 7;
            const int fy = k == 0 ? 6 : k == 1 ? 6 : k == 2 ? 0 : k == 3 ? 12 : k == 4 ? 12 : 13;
            tile.set(fx, fy, paletteColour('R'));
            tile.set(fx, fy + 1, paletteColour('O'));
            tile.set(fx + 1, fy + 1, paletteColour('O'));
            tile.set(fx, fy + 2, paletteColour('y'));
        }
    }
    return tile;
}

Picture altarTile(int kind) {
    Picture s = sprite16();
    const Colour stone = kind == 2 ? Colour{54, 46, 62} : paletteColour('3');
    fillRect(s, 2, 3, 13, 11, stone);
    fillRect(s, 1, 10, 14, 12, shade(stone, 20));
    fillRect(s, 3, 4, 12, 4, shade(stone, -30));
    if (kind == 0) {
        fillRect(s, 6, 7, 9, 7, paletteColour('t'));
        fillRect(s, 7, 6, 8, 9, paletteColour('t'));
    } else if (kind == 1) {
        s.set(4, 7, paletteColour('R'));
        s.set(7, 7, paletteColour('c'));
        s.set(8, 7, paletteColour('c'));
        s.set(11, 7, paletteColour('l'));
        fillRect(s, 7, 8, 8, 9, paletteColour('y'));
        s.set(5, 11, paletteColour('V'));
        s.set(10, 11, paletteColour('y'));
    } else {
        fillRect(s, 6, 6, 9, 8, paletteColour('r'));
        s.set(7, 7, paletteColour('R'));
        s.set(8, 7, paletteColour('R'));
    }
    return onFloor(s);
}

// A sunken plate; armed, steel spikes stand up from its holes, disabled
// they lie broken and flat.
Picture trapTile(bool armed) {
    Picture tile = floorTile();
    fillRect(tile, 2, 2, 13, 13, {66, 60, 58});
    fillRect(tile, 2, 13, 13, 13, {40, 36, 36});
    fillRect(tile, 2, 2, 2, 13, {40, 36, 36});
    fillRect(tile, 3, 2, 13, 2, {110, 102, 96});
    fillRect(tile, 13, 3, 13, 12, {110, 102, 96});
    for (int y = 4; y <= 10; y += 3)
        for (int x = 4; x <= 10; x += 3) {
            tile.set(x + 1, y, {30, 24, 28});
            if (armed) {
                tile.set(x, y, paletteColour('3'));
                tile.set(x + 1, y + 1, paletteColour('w'));
                tile.set(x + 1, y + 2, paletteColour('4'));
                tile.set(x + 2, y, paletteColour('2'));
                tile.set(x + 2, y + 1, paletteColour('2'));
            } else {
                tile.set(x + 2, y, paletteColour('2'));
            }
        }
    return tile;
}

Picture torchTile(bool lit) {
    Picture s = sprite16();
    fillRect(s, 7, 1, 8, 9, paletteColour('n'));
    fillRect(s, 6, 8, 9, 9, paletteColour('2'));
    if (lit) {
        fillEllipse(s, 7.5f, 11.5f, 2.4f, 2.6f, paletteColour('O'));
        fillRect(s, 7, 11, 8, 13, paletteColour('y'));
        s.set(7, 14, paletteColour('Y'));
    } else {
        fillRect(s, 7, 10, 8, 10, paletteColour('1'));
    }
    Picture tile = onFloor(s);
    if (lit)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int d2 = (x - 7) * (x - 7) + (y - 11) * (y - 11);
                if (d2 > 9 && d2 < 40 && isTransparent(s.get(x, y)))
                    tile.set(x, y, mixColour(tile.get(x, y), {255, 190, 80}, (40 - d2) * 3));
            }
    return tile;
}

Picture gearTile() {
    Picture s = sprite16();
    fillEllipse(s, 8, 8, 5.2f, 5.2f, paletteColour('o'));
    for (int k = 0; k < 8; ++k) {
        const int dx[8] = {0, 4, 6, 4, 0, -4, -6, -4}, dy[8] = {6, 4, 0, -4, -6, -4, 0, 4};
        fillRect(s, 7 + dx[k], 7 + dy[k], 8 + dx[k], 8 + dy[k], paletteColour('o'));
    }
    fillEllipse(s, 8, 8, 2.2f, 2.2f, paletteColour('n'));
    fillRect(s, 7, 7, 8, 8, paletteColour('1'));
    return onFloor(s);
}

Picture leverTile() {
    Picture s = sprite16();
    fillRect(s, 3, 2, 12, 5, paletteColour('2'));
    drawLineOn(s, 7, 5, 11, 12, paletteColour('3'));
    drawLineOn(s, 8, 5, 12, 12, paletteColour('3'));
    fillEllipse(s, 12, 13, 1.8f, 1.8f, paletteColour('R'));
    return onFloor(s);
}

Picture scrollsTile() {
    Picture s = sprite16();
    fillRect(s, 3, 5, 12, 10, paletteColour('t'));
    fillRect(s, 2, 4, 3, 11, paletteColour('o'));
    fillRect(s, 12, 4, 13, 11, paletteColour('o'));
    for (int y = 6; y <= 9; y += 1)
        if (y != 8) fillRect(s, 5, y, 10 - (y % 3), y, paletteColour('n'));
    fillRect(s, 7, 4, 8, 5, paletteColour('R'));
    return onFloor(s);
}

}  // namespace

void addDungeonArt(ArtSink& sink) {
    auto add = [&sink](const char* name, Picture picture) { sink.push_back({"bmp_dungeon", name, std::move(picture)}); };
    add("wall", wallTile());
    add("floor_marble", marbleTile());
    add("floor", floorTile());
    add("chest", onFloor(chestSprite(false)));
    add("chest_open", onFloor(chestSprite(true)));
    add("candelabrum", candelabrumTile(true));
    add("candelabrum_extinct", candelabrumTile(false));
    add("coffin", onFloor(coffinSprite(false)));
    add("coffin_open", onFloor(coffinSprite(true)));
    add("floor_bones", bonesTile(false));
    add("floor_bones_cleaned", bonesTile(true));
    add("door", doorTile(false));
    add("door_opened", doorTile(true));
    add("source", poolTile(paletteColour('Q'), false));
    add("source_complete", poolTile(paletteColour('Q'), true));
    add("spawn", spawnTile(false));
    add("spawn_complete", spawnTile(true));
    add("fountain", onFloor(fountainSprite(true)));
    add("fountain_drank", onFloor(fountainSprite(false)));
    add("stairsd", stairsDownTile());
    add("stairsu", stairsUpTile());
    add("circle", circleTile(paletteColour('4'), false));
    add("circle_golden", circleTile(paletteColour('y'), false));
    add("circle_aflamed", circleTile(paletteColour('O'), true));
    add("altar", altarTile(0));
    add("altar_jeweled", altarTile(1));
    add("altar_dark", altarTile(2));
    add("trap", trapTile(true));
    add("trap_disabled", trapTile(false));
    add("torch", torchTile(true));
    add("torch_extinct", torchTile(false));
    add("geer_mecanism", gearTile());
    add("lever", leverTile());
    add("source_red", poolTile(paletteColour('R'), false));
    add("source_green", poolTile(paletteColour('l'), false));
    add("source_blue", poolTile(paletteColour('u'), false));
    add("source_yellow", poolTile(paletteColour('y'), false));
    add("source_brown", poolTile(paletteColour('o'), false));
    add("scrolls", scrollsTile());
}
