// The title picture and the interface decorations: the empty inventory
// picture, the slot background and the four corner pieces of the selection
// marker.
#include "tools/art.h"

namespace {

// Block letters 5 wide and 7 high, top row first.
const char* const letterO[7] = {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
const char* const letterR[7] = {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"};
const char* const letterV[7] = {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."};

void paintLetter(Picture& p, const char* const rows[7], int left, int top, int cell) {
    Picture letter(5 * cell, 7 * cell);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c) {
            if (rows[r][c] != '#') continue;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    // Gold that darkens downward, like metal lit from above.
                    const int depth = (r * cell + y) * 160 / (7 * cell);
                    letter.set(c * cell + x, (6 - r) * cell + (cell - 1 - y),
                               mixColour({255, 236, 150}, {176, 96, 28}, depth));
                }
        }
    lightFromUpperLeft(letter, 40);
    outlineShape(letter);
    Picture shadow(letter.width, letter.height);
    overlay(shadow, letter);
    castShadow(p, letter, left + 2, top - letter.height - 1);
    castShadow(p, letter, left + 1, top - letter.height);
    overlay(p, letter, left, top - letter.height + 1);
}

// A moonlit night over the hills, the dark mouth of the dungeon under a
// ruined gate, and the name in gold.
Picture titlePicture() {
    Picture p(320, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) p.set(x, y, mixColour({14, 16, 44}, {70, 44, 96}, (240 - y) * 200 / 240));
    for (int k = 0; k < 140; ++k) {
        const int x = static_cast<int>(artNoise(k, 0, 900) % 320), y = 90 + static_cast<int>(artNoise(k, 1, 900) % 150);
        const Colour star = artNoise(k, 2, 900) % 5 ? Colour{200, 200, 230} : Colour{255, 250, 210};
        p.set(x, y, star);
    }
    fillEllipse(p, 52, 204, 16, 16, {246, 240, 214});
    fillEllipse(p, 58, 208, 14, 14, mixColour({14, 16, 44}, {70, 44, 96}, 30));
    // Far and near hills.
    for (int x = 0; x < 320; ++x) {
        const int far = 92 + static_cast<int>(18 * (1 + ((x * 7) % 97) / 97.0) * (0.5 + 0.5 * (x % 160 < 80 ? (x % 80) / 80.0 : 1 - (x % 80) / 80.0)));
        for (int y = 0; y < far; ++y) p.set(x, y, {36, 34, 66});
        const int near = 60 + (x < 160 ? x / 8 : (320 - x) / 8) + static_cast<int>(artNoise(x / 6, 0, 901) % 5);
        for (int y = 0; y < near; ++y) p.set(x, y, shade({30, 46, 44}, (y - near) / 3));
    }
    // The gate: two pillars and a lintel of stone around a black mouth.
    const Colour stone = {120, 116, 130};
    Picture gate(96, 72);
    fillRect(gate, 0, 0, 17, 60, stone);
    fillRect(gate, 78, 0, 95, 52, stone);
    fillRect(gate, 0, 56, 70, 71, stone);
    for (int y = 6; y < 72; y += 8) {
        drawLineOn(gate, 0, y, 17, y, shade(stone, -36));
        if (y < 52) drawLineOn(gate, 78, y, 95, y, shade(stone, -36));
    }
    fillEllipse(gate, 48, 20, 30, 36, {18, 12, 20});
    fillRect(gate, 18, 0, 77, 20, {18, 12, 20});
    for (int step = 0; step < 5; ++step) fillRect(gate, 22 + step * 3, step * 3, 73 - step * 3, step * 3 + 1, shade(stone, -20 - step * 12));
    lightFromUpperLeft(gate, 30);
    outlineShape(gate);
    castShadow(p, gate, 112, 30);
    overlay(p, gate, 112, 30);
    // Torches either side of the gate.
    for (int x : {104, 214}) {
        fillRect(p, x, 50, x + 1, 64, paletteColour('n'));
        fillEllipse(p, static_cast<float>(x + 1), 68, 3, 5, paletteColour('O'));
        fillEllipse(p, static_cast<float>(x + 1), 67, 1.5f, 3, paletteColour('Y'));
    }
    paintLetter(p, letterO, 82, 222, 8);
    paintLetter(p, letterR, 138, 222, 8);
    paintLetter(p, letterV, 194, 222, 8);
    return p;
}

// The selection marker. The map draws corner 2 in the cell below the chosen
// party member and corner 3 in the cell below and to the left of it, so the
// marker can only hug the member's cell from underneath: two gold corner
// brackets whose arms rise to the cell's lower corners, with the outline of
// the left one spilling into corner 3. Corners 1 and 4 are their
// counterparts above and to the right.
constexpr Colour markerGold = {255, 222, 80};

Picture cornerUnder() {
    Picture p(16, 16);
    for (int x : {0, 15}) fillRect(p, x, 12, x, 15, markerGold);
    fillRect(p, 0, 12, 4, 12, markerGold);
    fillRect(p, 11, 12, 15, 12, markerGold);
    outlineShape(p);
    return p;
}

// Only the ink beside the left bracket's rising arm.
Picture cornerBeside() {
    Picture p(16, 16);
    fillRect(p, 15, 12, 15, 15, paletteColour('k'));
    return p;
}

Picture flippedVertically(const Picture& p) {
    Picture out(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) out.set(x, p.height - 1 - y, p.get(x, y));
    return out;
}

}  // namespace

void addScreenArt(ArtSink& sink) {
    sink.push_back({"bmp_scr", "intro1", titlePicture()});
    sink.push_back({"bmp_item", "alleviated_corner1", flippedVertically(cornerUnder())});
    sink.push_back({"bmp_item", "alleviated_corner2", cornerUnder()});
    sink.push_back({"bmp_item", "alleviated_corner3", cornerBeside()});
    sink.push_back({"bmp_item", "alleviated_corner4", mirrored(flippedVertically(cornerBeside()))});
}
