// Surface terrain and places, 16 x 16, painted wholly (terrain is drawn
// opaque). Grass is the common ground; things stand on it lit from the
// upper left with their shadow to the lower right.
#include "tools/art.h"

namespace {

// Builds 16 x 16 terrain pictures in code and hands them to a sink under the directory bmp_land.
// Each begins as a flat colour speckled by seeded noise; with grain 10 a pixel's shade shifts by
// -5 to 4. Trees, buildings, peaks and caves are drawn into a separate sprite, which stand then
// lights, outlines and lays on the ground with its shadow, while water, swamp, desert and road are
// painted straight onto the ground. Row 0 is the bottom row, so a larger y is higher up. Later
// drawing covers earlier, so the lower, nearer things come last.
Picture groundTile(Colour base, uint32_t seed, int grain = 10) {
    Picture p(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) p.set(x, y, shade(base, static_cast<int>(artNoise(x, y, seed) % grain) - grain / 2));
    return p;
}

Picture grassTile(uint32_t seed = 1) {
    Picture p = groundTile({84, 150, 66}, seed);
    // Tufts: a light blade over a dark root.
    for (int k = 0; k < 6; ++k) {
        // x runs from 0 to 14 and y from 1 to 14, so the root at y - 1 never drops below row 0.
        const int x = static_cast<int>(artNoise(k, 1, seed + 40) % 15), y = static_cast<int>(artNoise(k, 2, seed + 40) % 14) + 1;
        p.set(x, y, {130, 190, 88});
        p.set(x, y - 1, {58, 112, 50});
    }
    return p;
}

// Puts an outlined, shaded sprite with its shadow on the ground.
void stand(Picture& ground, Picture sprite, int x = 0, int y = 0) {
    // The sprite is a copy, so the caller's picture keeps its plain colours. The shadow is cast
    // from the finished outline and laid down before the sprite, which would otherwise be darkened
    // by its own shadow.
    lightFromUpperLeft(sprite, 24);
    outlineShape(sprite);
    castShadow(ground, sprite, x, y);
    overlay(ground, sprite, x, y);
}

// A round tree crown on a short trunk.
void roundTree(Picture& s, int x, int y, float r, Colour leaves) {
    // The trunk goes first so that the crown hides its upper end: with y = 11 and r = 3.4 it fills
    // rows 6 to 9, and the crown, reaching down to about row 8, leaves two rows showing.
    fillRect(s, x, y - static_cast<int>(r) - 2, x, y - static_cast<int>(r) + 1, paletteColour('b'));
    fillEllipse(s, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, r, r, leaves);
    s.set(x - 1, y + 1, shade(leaves, 30));
}

// Stacks seven rows of needles on a one-pixel trunk. The half widths run 4, 3, 3, 2, 2, 1, 1 from
// the bottom, which gives the stepped edge. The tree takes rows y to y + 7 and columns x - 4 to x
// + 4, so y may be at most 8 and x must lie within 4 to 11 to stay on the tile.
void pineTree(Picture& s, int x, int y, Colour needles) {
    s.set(x, y, paletteColour('b'));
    for (int row = 0; row < 7; ++row) {
        const int half = (7 - row) / 2 + (row % 2 == 0 ? 1 : 0);
        fillRect(s, x - half, y + 1 + row, x + half, y + 1 + row, needles);
    }
}

Picture forestTile(Colour leaves, uint32_t seed, Colour fruit = {0, 0, 0}) {
    Picture tile = grassTile(seed);
    fillRect(tile, 0, 0, 15, 15, shade(paletteColour('G'), 6));
    // Reads the flat floor back and shifts each pixel by -4 to 3, so the floor is speckled around
    // the fill colour above rather than around the grass.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) tile.set(x, y, shade(tile.get(x, y), static_cast<int>(artNoise(x, y, seed) % 8) - 4));
    Picture s(16, 16);
    roundTree(s, 4, 11, 3.4f, leaves);
    roundTree(s, 11, 12, 3.0f, shade(leaves, -8));
    roundTree(s, 8, 5, 3.6f, shade(leaves, 6));
    // A fruit colour that counts as transparent means no fruit. The six dots fall two to a crown,
    // and they go on before stand so that they are lit together with the leaves; moving a crown
    // means moving its dots too.
    if (!isTransparent(fruit))
        for (auto [x, y] : {std::pair{3, 12}, {5, 10}, {11, 13}, {12, 11}, {7, 6}, {9, 4}}) s.set(x, y, fruit);
    stand(tile, s);
    return tile;
}

Picture pineForestTile(uint32_t seed) {
    Picture tile = groundTile({52, 104, 50}, seed);
    Picture s(16, 16);
    pineTree(s, 4, 7, {30, 96, 60});
    pineTree(s, 11, 8, {36, 108, 66});
    // This tree's tip reaches row 8, where it covers part of the left tree's lowest needles and so
    // appears to stand in front.
    pineTree(s, 7, 1, {30, 100, 62});
    stand(tile, s);
    return tile;
}

Picture mixedForestTile(uint32_t seed) {
    Picture tile = groundTile({56, 112, 50}, seed);
    Picture s(16, 16);
    pineTree(s, 11, 6, {30, 96, 60});
    roundTree(s, 4, 10, 3.4f, {98, 150, 52});
    roundTree(s, 5, 3, 2.6f, {70, 132, 48});
    stand(tile, s);
    return tile;
}

// The forest in grey: ashen crowns over a dim floor.
Picture greyForestTile(uint32_t seed) {
    Picture tile = groundTile({76, 84, 72}, seed, 8);
    Picture s(16, 16);
    roundTree(s, 4, 11, 3.4f, {150, 158, 146});
    roundTree(s, 11, 12, 3.0f, {132, 140, 130});
    roundTree(s, 8, 5, 3.6f, {160, 166, 154});
    stand(tile, s);
    return tile;
}

Picture waterTile(bool deep) {
    const Colour base = deep ? Colour{28, 52, 128} : Colour{56, 110, 200};
    Picture p = groundTile(base, deep ? 21 : 20, 6);
    // Short wave crests in staggered rows; they join across tiles.
    for (int row = 0; row < 4; ++row) {
        // The crests start at rows 2, 6, 10 and 14 and lie in columns 1 to 4 or 9 to 12 by turns.
        // Their two middle pixels sit one row higher, so the top crest just reaches row 15.
        const int y = row * 4 + 2, x0 = (row % 2) * 8 + 1;
        for (int i = 0; i < 4; ++i) {
            p.set((x0 + i) % 16, y + (i == 1 || i == 2 ? 1 : 0), shade(base, deep ? 34 : 50));
        }
    }
    return p;
}

Picture swampTile() {
    Picture p = groundTile({90, 104, 54}, 30, 12);
    fillEllipse(p, 5, 5, 3.6f, 2.4f, {52, 74, 60});
    fillEllipse(p, 12, 11, 3.0f, 2.0f, {52, 74, 60});
    p.set(4, 6, {90, 120, 110});
    p.set(11, 12, {90, 120, 110});
    // Reeds: a stalk four pixels high with its head on top. The one starting at row 11 has its
    // head at row 15, so no reed can start higher than that.
    for (auto [x, y] : {std::pair{9, 4}, {2, 11}, {14, 4}}) {
        fillRect(p, x, y, x, y + 3, {126, 140, 60});
        p.set(x, y + 4, paletteColour('n'));
    }
    return p;
}

Picture desertTile() {
    Picture p = groundTile({226, 196, 124}, 40, 8);
    for (int x = 0; x < 16; ++x) {
        // Two dune lines. The first climbs from row 4 at both edges to row 6 in the middle, so it
        // meets itself in the next tile. The second dips from row 13 to row 11 and is moved five
        // columns along; its ends meet at columns 4 and 5, and it crosses the tile edge with a
        // step of one row.
        const int y1 = 4 + (x < 8 ? x / 3 : (15 - x) / 3), y2 = 11 + (x < 8 ? (7 - x) / 3 : (x - 8) / 3);
        p.set(x, y1, {196, 162, 96});
        p.set(x, y1 + 1, {240, 218, 150});
        p.set((x + 5) % 16, y2, {196, 162, 96});
    }
    return p;
}

// Rounded mounds rising from the grass, shaded as domes lit from the upper
// left, their shadow falling to the right.
Picture hillsTile() {
    Picture tile = grassTile(50);
    auto mound = [&tile](float cx, int base, float rx, float ry) {
        Picture m(16, 16);
        // Starting at the base keeps only the upper half of the ellipse, which gives the mound its
        // flat foot.
        for (int y = base; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const float u = (static_cast<float>(x) + 0.5f - cx) / rx, v = (static_cast<float>(y) + 0.5f - static_cast<float>(base)) / ry;
                if (u * u + v * v > 1.0f) continue;
                // u is negative on the left and v grows upward, so the upper left gets the most
                // light: u = -0.5 and v = 0.5 give 128 + 55 + 30 = 213, while the right foot falls
                // to about 18.
                const int light = static_cast<int>(128 - 110 * u + 60 * v);
                m.set(x, y, mixColour({70, 96, 40}, {186, 196, 104}, light < 0 ? 0 : light > 256 ? 256 : light));
            }
        castShadow(tile, m);
        Picture shifted = m;
        // The second shadow is moved one pixel right by the arguments, not by the copy, and widens
        // the first. Both are cast before the overlay, so they fall on the ground and on mounds
        // already painted but not on this one.
        castShadow(tile, shifted, 1, 0);
        overlay(tile, m);
    };
    mound(4.5f, 8, 4.0f, 5.0f);
    mound(12.5f, 10, 3.5f, 4.0f);
    mound(9, 1, 5.0f, 6.0f);
    return tile;
}

Picture mountainTile(bool high) {
    Picture tile = high ? groundTile({118, 112, 104}, 61) : grassTile(60);
    Picture s(16, 16);
    auto peak = [&s](int cx, int base, int h, Colour rock) {
        for (int row = 0; row < h; ++row) {
            // The integer division narrows the slope to a point: for h = 10 the half width is 7 at
            // the foot and 0 at the top. The ridge column belongs to the lit left face.
            const int half = (h - row) * 7 / h;
            fillRect(s, cx - half, base + row, cx, base + row, shade(rock, 22));
            fillRect(s, cx + 1, base + row, cx + half, base + row, shade(rock, -18));
        }
        // Snow covers the top three rows with the same half widths as the rock beneath, 2, 1 and 0
        // for h = 10, so the two formulas must change together.
        for (int row = h - 3; row < h; ++row) {
            const int half = (h - row) * 7 / h;
            fillRect(s, cx - half, base + row, cx + half, base + row, paletteColour('w'));
        }
    };
    if (high) {
        peak(5, 1, 11, {128, 120, 112});
        peak(10, 2, 13, {140, 132, 122});
    } else {
        peak(8, 2, 10, {138, 124, 104});
    }
    stand(tile, s);
    return tile;
}

Picture roadTile() {
    Picture p = grassTile(70);
    // The road runs the full height of the tile, so one placed above another continues it. Its
    // outer columns are painted over below as dark verges.
    for (int y = 0; y < 16; ++y)
        for (int x = 4; x <= 11; ++x) p.set(x, y, shade({168, 136, 92}, static_cast<int>(artNoise(x, y, 71) % 14) - 7));
    for (int y = 0; y < 16; ++y) {
        p.set(4, y, {120, 96, 62});
        p.set(11, y, {120, 96, 62});
    }
    for (auto [x, y] : {std::pair{6, 3}, {9, 7}, {7, 12}, {10, 14}}) {
        p.set(x, y, paletteColour('3'));
        p.set(x, y - 1, paletteColour('2'));
    }
    return p;
}

// Cottages on the green; the roof colour tells one village from another.
Picture villageTile(Colour roof) {
    Picture tile = grassTile(80);
    // Each cottage gets its own sprite so that the second casts a shadow on what is already there
    // and keeps its own outline. The eaves reach from x - 1 to x + 6 and the roof up to y + 6: the
    // one at (1, 8) spans columns 0 to 7 and rows 8 to 14.
    auto cottage = [&tile, roof](int x, int y) {
        Picture s(16, 16);
        fillRect(s, x, y, x + 5, y + 3, paletteColour('t'));
        for (int row = 0; row < 3; ++row) fillRect(s, x - 1 + row, y + 4 + row, x + 6 - row, y + 4 + row, roof);
        fillRect(s, x + 2, y, x + 3, y + 2, paletteColour('b'));
        s.set(x + 4, y + 2, paletteColour('c'));
        stand(tile, s);
    };
    cottage(1, 8);
    cottage(8, 2);
    return tile;
}

Picture castleTile() {
    Picture tile = grassTile(90);
    Picture s(16, 16);
    const Colour stone = {170, 166, 170};
    fillRect(s, 2, 2, 13, 9, stone);
    // The towers rise three rows above the wall, and leaving out the middle pixel of row 13 makes
    // their battlements.
    for (int x : {2, 11}) {
        fillRect(s, x, 2, x + 2, 12, stone);
        s.set(x, 13, stone);
        s.set(x + 2, 13, stone);
    }
    for (int x = 5; x <= 10; x += 2) s.set(x, 10, stone);
    fillRect(s, 7, 2, 8, 5, {40, 30, 34});
    fillRect(s, 7, 13, 7, 15, paletteColour('b'));
    fillRect(s, 8, 14, 9, 15, paletteColour('R'));
    // Joins the upper pole to the wall as one line from row 10 to 15, replacing the wall's middle
    // merlon at column 7.
    fillRect(s, 7, 10, 7, 12, paletteColour('b'));
    stand(tile, s);
    return tile;
}

// A dark opening in a rock face; the mines have a timber frame and the iron
// mine shows ore and a cart.
Picture caveTile(int kind) {
    Picture tile = grassTile(100 + kind);
    Picture s(16, 16);
    fillEllipse(s, 8, 6, 7.4f, 7.0f, {130, 120, 108});
    // The ellipse rounds the top of the opening and the rectangle carries it straight down to the
    // tile's lower edge. Both must follow the rock, and the timber and the cart must follow them.
    fillEllipse(s, 8, 3.5f, 3.6f, 3.6f, {24, 18, 22});
    fillRect(s, 4, 0, 11, 3, {24, 18, 22});
    if (kind > 0) {
        fillRect(s, 4, 0, 4, 6, paletteColour('o'));
        fillRect(s, 11, 0, 11, 6, paletteColour('o'));
        fillRect(s, 3, 7, 12, 7, paletteColour('o'));
    }
    if (kind == 2) {
        s.set(3, 10, paletteColour('O'));
        s.set(12, 9, paletteColour('O'));
        s.set(9, 11, paletteColour('R'));
        fillRect(s, 6, 1, 9, 2, paletteColour('2'));
        s.set(6, 0, paletteColour('k'));
        s.set(9, 0, paletteColour('k'));
    }
    if (kind == 0) {
        s.set(3, 8, paletteColour('3'));
        s.set(11, 10, paletteColour('3'));
    }
    stand(tile, s);
    return tile;
}

}  // namespace

// The names matter beyond this list: the contact sheet looks pictures up as directory and name
// from the image catalogue, so a name that differs from the catalogue's leaves a cell with just
// its number.
void addLandArt(ArtSink& sink) {
    auto add = [&sink](const char* name, Picture picture) { sink.push_back({"bmp_land", name, std::move(picture)}); };
    add("plain", grassTile());
    add("forest", forestTile({40, 112, 44}, 2));
    add("forest_fruit", forestTile({52, 128, 48}, 3, paletteColour('R')));
    add("forest_gray", greyForestTile(4));
    add("water", waterTile(false));
    add("water_deep", waterTile(true));
    add("swamp_a", swampTile());
    add("desert_a", desertTile());
    add("hills_a", hillsTile());
    add("mountain", mountainTile(false));
    add("mountain_high_a", mountainTile(true));
    add("forest_leaf", forestTile({120, 176, 60}, 5));
    add("road", roadTile());
    add("forest_b", pineForestTile(6));
    add("forest_c", mixedForestTile(7));
    add("village_b", villageTile(paletteColour('n')));
    add("village_b_yellow", villageTile(paletteColour('y')));
    add("village_b_blue", villageTile(paletteColour('u')));
    add("village_b_green", villageTile(paletteColour('g')));
    add("village_b_red", villageTile(paletteColour('R')));
    add("castle_a", castleTile());
    add("grottus", caveTile(0));
    add("mine", caveTile(1));
    add("iron_mine", caveTile(2));
}
