#include "tools/art_preview.h"

#include <vector>

#include "render/images.h"

namespace {

constexpr int zoom = 3;

// Digits 3 wide and 5 high for the slot numbers under the pictures.
const char* const digitRows[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                   "101101111001001", "111100111001111", "111100111101111", "111001010010010",
                                   "111101111101111", "111101111001111"};

void drawNumber(Picture& sheet, int x, int y, int number) {
    const std::string text = std::to_string(number);
    for (char ch : text) {
        const char* rows = digitRows[ch - '0'];
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (rows[r * 3 + c] == '1') fillRect(sheet, x + c * 2, y + (4 - r) * 2, x + c * 2 + 1, y + (4 - r) * 2 + 1, {250, 250, 240});
        x += 8;
    }
}

// Copies a picture enlarged; `sprite` skips the transparent keys as the game
// does for sprites, otherwise every pixel is drawn.
void paintZoomed(Picture& target, const Picture& picture, int x, int y, bool sprite) {
    for (int j = 0; j < picture.height; ++j)
        for (int i = 0; i < picture.width; ++i) {
            const Colour c = picture.get(i, j);
            if (sprite && isTransparent(c)) continue;
            fillRect(target, x + i * zoom, y + j * zoom, x + i * zoom + zoom - 1, y + j * zoom + zoom - 1, c);
        }
}

const Picture* find(const std::map<std::string, Picture>& drawn, const std::string& key) {
    auto it = drawn.find(key);
    return it == drawn.end() ? nullptr : &it->second;
}

const Picture* bySlot(const std::map<std::string, Picture>& drawn, int slot) {
    for (const ImageCatalogueEntry& entry : imageCatalogue)
        if (entry.slot == slot) return find(drawn, std::string(entry.directory) + "/" + entry.name);
    return nullptr;
}

}  // namespace

Picture contactSheet(const std::map<std::string, Picture>& drawn) {
    const int columns = 12, cellWidth = 104, cellHeight = 114;
    std::vector<const ImageCatalogueEntry*> shown;
    for (const ImageCatalogueEntry& entry : imageCatalogue)
        if (entry.slot != 1000) shown.push_back(&entry);
    const int rows = (static_cast<int>(shown.size()) + columns - 1) / columns;
    Picture sheet(columns * cellWidth, rows * cellHeight, {40, 70, 74});
    for (size_t n = 0; n < shown.size(); ++n) {
        const ImageCatalogueEntry& entry = *shown[n];
        const Picture* picture = find(drawn, std::string(entry.directory) + "/" + entry.name);
        const int cx = static_cast<int>(n % columns) * cellWidth + 4;
        const int cy = (rows - 1 - static_cast<int>(n / columns)) * cellHeight + 2;
        const std::string dir = entry.directory;
        const bool opaque = dir == "bmp_land" || (dir == "bmp_dungeon");
        if (picture) paintZoomed(sheet, *picture, cx, cy + 14, !opaque);
        drawNumber(sheet, cx, cy + 1, entry.slot);
    }
    return sheet;
}

Picture dungeonScene(const std::map<std::string, Picture>& drawn) {
    // Rows from the top of the screen; each character a cell code.
    const char* const layout[15] = {
        "====================",
        "=<<<<<<=====<<<<<<<=",
        "=<V<<X<=   =<<<<<Z<=",
        "=<<<<<<F<<<F<<T<<<<=",
        "=<Z<<[<=   =<<<<<<<=",
        "=<<<<<<=   =<<<Y<<<=",
        "===F====   ====F====",
        "  =<=         =<=   ",
        "===<============<===",
        "=<<<<<<<<<<<<<<<<<<=",
        "=<L<<<W<<<<<<U<<M<<=",
        "=<<<<<<<<<<<<<<<<<<=",
        "=<<<<<<<<<<<<<<<<<<=",
        "=<<<<<<<<<<<<<<<<<<=",
        "====================",
    };
    std::map<char, int> slotOfCode = {{'<', 119}, {'=', 111}, {'F', 128}, {'L', 137}, {'M', 136}, {'T', 134},
                                      {'U', 135}, {'V', 122}, {'W', 123}, {'X', 124}, {'Y', 125}, {'Z', 120},
                                      {'[', 121}};
    Picture frame(320, 240, {0, 0, 0});
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 20; ++col) {
            auto it = slotOfCode.find(layout[row][col]);
            if (it == slotOfCode.end()) continue;
            if (const Picture* tile = bySlot(drawn, it->second)) {
                for (int j = 0; j < tile->height; ++j)
                    for (int i = 0; i < tile->width; ++i) frame.set(col * 16 + i, (14 - row) * 16 + j, tile->get(i, j));
            }
        }
    // A few units, the castle, the selection marker and an inventory grid.
    struct Placed { int slot, col, row; };
    const Placed sprites[] = {{407, 15, 12}, {787, 2, 13}, {786, 3, 13}, {849, 3, 12}, {849, 4, 11}, {853, 5, 12},
                              {801, 9, 9},  {841, 10, 10}, {903, 13, 11}, {871, 16, 4}, {812, 4, 3},  {832, 17, 2}};
    for (const Placed& s : sprites)
        if (const Picture* p = bySlot(drawn, s.slot)) overlay(frame, *p, s.col * 16, (14 - s.row) * 16);
    const int inventory[9] = {600, 604, 651, 680, 742, 0, 3000, 730, 632};
    for (int k = 0; k < 9; ++k) {
        const int x = 200 + 16 * (k % 3), y = 120 + 16 * (k / 3);
        if (const Picture* socket = bySlot(drawn, 780)) overlay(frame, *socket, x, y);
        if (const Picture* item = bySlot(drawn, inventory[k])) overlay(frame, *item, x, y);
    }
    Picture zoomed(320 * zoom, 240 * zoom);
    paintZoomed(zoomed, frame, 0, 0, false);
    return zoomed;
}
