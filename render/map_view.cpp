#include "render/map_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "base/config.h"
#include "base/frame_buffers.h"
#include "base/game_state.h"
#include "base/room_table.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "render/draw.h"
#include "render/images.h"
#include "render/pick_ids.h"
#include "render/text.h"
#include "rules/combat_values.h"
#include "rules/names.h"

static_assert(viewColumns * tileSize == screenWidth && viewRows * tileSize == screenHeight);

namespace {
constexpr int markerBelowSlot = 786;
constexpr int markerLeftSlot = 787;

constexpr std::array<uint16_t, 256> buildCellPictures() {
    std::array<uint16_t, 256> slots{};
    // The surface pictures carry the numbers of their codes.
    for (int code = 10; code <= 24; ++code) slots[code] = static_cast<uint16_t>(code);
    for (int code = 180; code <= 184; ++code) slots[code] = static_cast<uint16_t>(code);
    for (int code = 189; code <= 193; ++code) slots[code] = static_cast<uint16_t>(code);
    const uint16_t dungeon[][2] = {
        {60, 119},  {61, 111},  {68, 118},  {70, 128},  {76, 137},  {77, 136},  {78, 131},
        {79, 130},  {80, 132},  {81, 133},  {82, 148},  {83, 149},  {84, 134},  {85, 135},
        {86, 122},  {87, 123},  {88, 124},  {89, 125},  {90, 120},  {91, 121},  {100, 167},
        {108, 140}, {109, 142}, {111, 141}, {112, 144}, {113, 146}, {116, 145}, {128, 152},
        {161, 126}, {162, 127}, {211, 160}, {212, 161}, {218, 155}, {219, 156},
    };
    for (const auto& entry : dungeon) slots[entry[0]] = entry[1];
    return slots;
}
constexpr std::array<uint16_t, 256> cellPictures = buildCellPictures();

// A loaded world holds offsets of at most a million pixels.
int truncateOffset(float offset) { return static_cast<int>(offset); }

struct CellOffset {
    int dx, dy;
};

bool inView(int x, int y, int level, CellOffset& offset) {
    offset = {x - game.viewX, y - game.viewY};
    return level == game.viewLevel && offset.dx >= 0 && offset.dx < viewColumns && offset.dy >= 0 &&
           offset.dy < viewRows;
}

bool isDrawn(const Unit& unit, CellOffset& offset) {
    return unit.active == 1 && unit.hiddenOnMap == 0 && inView(unit.x, unit.y, unit.level, offset);
}

struct PicturePlace {
    int px, py;
};

PicturePlace picturePlace(const Unit& unit, CellOffset offset) {
    return {tileSize * offset.dx + truncateOffset(unit.pixelOffsetX),
            tileSize * offset.dy + truncateOffset(unit.pixelOffsetY)};
}

// The slot of every cell in view, column by column; 0 for nothing drawn.
using ViewSlots = std::array<uint16_t, viewColumns * viewRows>;

ViewSlots terrainSlots() {
    ViewSlots slots{};
    for (int i = 0; i < viewColumns; ++i) {
        for (int j = 0; j < viewRows; ++j) {
            const int x = game.viewX + i;
            const int y = game.viewY + j;
            // The view is clamped every frame, but the save messages repaint
            // the map after the view keys; off-level cells read as void.
            if (x < 0 || x >= mapSize || y < 0 || y >= mapSize) continue;
            slots[i * viewRows + j] = cellPictures[terrain[cellIndex(game.viewLevel, x, y)]];
        }
    }
    return slots;
}

// Whether every picture drawn is a whole tile: then no tile covers another
// and the frame can be filled row by row, in the order the rows are stored.
bool allWholeTiles(const ViewSlots& slots) {
    for (const uint16_t slot : slots) {
        if (slot == 0) continue;
        const ImageSlot& image = images[slot];
        if (image.pixels && (image.width != tileSize || image.height != tileSize)) return false;
    }
    return true;
}

void drawTerrain() {
    if (game.viewLevel < 0 || game.viewLevel >= levelCount) return;
    const ViewSlots slots = terrainSlots();
    if (!allWholeTiles(slots)) {
        for (int i = 0; i < viewColumns; ++i)
            for (int j = 0; j < viewRows; ++j)
                if (slots[i * viewRows + j] != 0) drawImage(tileSize * i, tileSize * j, slots[i * viewRows + j]);
        return;
    }
    constexpr int tileRowBytes = tileSize * 3;
    uint8_t* row = frameBuffer;
    for (int j = 0; j < viewRows; ++j) {
        const uint8_t* rowPixels[viewColumns];
        for (int i = 0; i < viewColumns; ++i) {
            const uint16_t slot = slots[i * viewRows + j];
            rowPixels[i] = slot != 0 ? images[slot].pixels : nullptr;
        }
        for (int line = 0; line < tileSize; ++line, row += screenWidth * 3)
            for (int i = 0; i < viewColumns; ++i)
                if (rowPixels[i]) std::memcpy(row + i * tileRowBytes, rowPixels[i] + line * tileRowBytes, tileRowBytes);
    }
}

void drawStructures() {
    for (int s = 0; s < structureCapacity; ++s) {
        const Structure& structure = structures[s];
        CellOffset offset;
        if (structure.inUse != 1 || !inView(structure.x, structure.y, structure.level, offset)) continue;
        const int x = tileSize * offset.dx;
        const int y = tileSize * offset.dy - tileSize;  // hangs one tile below its cell
        const int slot = static_cast<int>(structure.picture);
        drawSprite(x, y, slot);
        pickImage(x, y, slot, structurePickBase + s);
        formatText("%s", structureKindName(structure.structureKind));
        drawShadowedText(x, y + tileSize + 23, 255, 255, 255);
    }
}

void drawHealthBar(const Unit& unit, PicturePlace place) {
    const int y = place.py + 16;
    drawLine(place.px, y, place.px + 14, y, 255, 0, 0);
    const int end = barEnd(place.px, 14, unit.hp, unit.maxHp);
    if (unit.condition == 0)
        drawLine(place.px, y, end, y, 0, 255, 0);
    else if (unit.condition == 1 || unit.condition == 3)
        drawLine(place.px, y, end, y, 96, 44, 136);
}

void drawUnitPicture(int u, PicturePlace place) {
    const Unit& unit = units[u];
    drawSprite(place.px, place.py, unit.picture);
    pickImage(place.px, place.py, unit.picture, unitPickBase + u);
    drawHealthBar(unit, place);
}

void drawStatistics(int u, PicturePlace place) {
    const Unit& unit = units[u];
    if (u < 100) composeName(u);
    if (unit.kind >= 100)
        formatText("%s W%2.2f A%2.2f", unitKindName(unit.kind), weaponScore(u), armourScore(u));
    else
        formatText("%s L%d W%2.2f A%2.2f", unitKindName(unit.kind), unit.xpLevel, weaponScore(u),
                   armourScore(u));
    drawShadowedText(place.px, place.py + 23, 255, 255, 255);
    formatText("HP %3.2f/%3.2f", unit.hp, unit.maxHp);
    drawShadowedText(place.px + 18, place.py + 14, 255, 255, 255);
}

// The pointer's unit, when it is drawn and on the right side of the party
// line; unitAtPointer answers 0 over an empty cell, so the leader's numbers
// show whenever nothing else is under the pointer.
void drawStatisticsUnderPointer(int u, bool party) {
    CellOffset offset;
    const Unit& unit = units[u];
    if (!isDrawn(unit, offset) || isPartyKind(unit.kind) != party) return;
    drawStatistics(u, picturePlace(unit, offset));
}

void drawRoomCorners(const Unit& unit) {
    const int r = roomAt(unit.x, unit.y, unit.level);
    if (r < 0) return;
    const Room& room = rooms[r];
    const int left = tileSize * (room.x - game.viewX);
    const int bottom = tileSize * (room.y - game.viewY);
    const int right = tileSize * (room.x + room.width - game.viewX);
    const int top = tileSize * (room.y + room.height - game.viewY);
    putPixel(left, bottom, 255, 255, 255);
    putPixel(right, bottom, 255, 255, 255);
    putPixel(left, top, 255, 255, 255);
    putPixel(right, top, 255, 255, 255);
}

// What the unit passes draw, gathered in one walk over the unit table in
// index order: drawing changes no unit, and the table is far larger than
// the few units on screen.
struct DrawnUnit {
    int16_t unit;
    bool party;
    PicturePlace place;
};

struct ScrollLabel {
    CellOffset offset;
    int8_t label;
};

struct UnitsInView {
    int drawnCount = 0;
    int labelCount = 0;
    DrawnUnit drawn[unitCapacity];
    ScrollLabel labels[unitCapacity];
};

// Whether any cell of the view holds scrolls: without one no unit has a
// label to show, and the home cells need not be looked at.
bool scrollsInView() {
    if (game.viewLevel < 0 || game.viewLevel >= levelCount) return false;
    for (int y = std::max(game.viewY, 0); y < std::min(game.viewY + viewRows, static_cast<int>(mapSize)); ++y)
        for (int x = std::max(game.viewX, 0); x < std::min(game.viewX + viewColumns, static_cast<int>(mapSize)); ++x)
            if (terrain[cellIndex(game.viewLevel, x, y)] == codeScrolls) return true;
    return false;
}

void gatherUnitsInView(UnitsInView& view) {
    view.drawnCount = view.labelCount = 0;
    const bool labels = scrollsInView();
    for (int u = 0; u < unitCapacity; ++u) {
        const Unit& unit = units[u];
        CellOffset offset;
        if (isDrawn(unit, offset))
            view.drawn[view.drawnCount++] = {static_cast<int16_t>(u), isPartyKind(unit.kind), picturePlace(unit, offset)};
        if (!labels) continue;
        if (!inView(unit.homeX, unit.homeY, unit.homeLevel, offset)) continue;
        if (terrain[cellIndex(unit.homeLevel, unit.homeX, unit.homeY)] != codeScrolls) continue;
        view.labels[view.labelCount++] = {offset, static_cast<int8_t>(unit.homeLabel)};
    }
}

// Monsters first, so a party member always stands over a monster on its cell.
void drawUnits(const UnitsInView& view, bool party) {
    for (int k = 0; k < view.drawnCount; ++k) {
        const DrawnUnit& drawn = view.drawn[k];
        if (drawn.party != party) continue;
        const PicturePlace place = drawn.place;
        if (party && drawn.unit == game.selectedUnit) {
            drawSprite(place.px, place.py - tileSize, markerBelowSlot);
            drawSprite(place.px - tileSize, place.py - tileSize, markerLeftSlot);
            drawRoomCorners(units[drawn.unit]);
        }
        drawUnitPicture(drawn.unit, place);
    }
}

void drawScrollLabels(const UnitsInView& view) {
    for (int k = 0; k < view.labelCount; ++k) {
        const ScrollLabel& label = view.labels[k];
        formatText("%s", homeLabelName(label.label));
        drawShadowedText(tileSize * label.offset.dx, tileSize * label.offset.dy + 30, 255, 255, 255);
    }
}
}  // namespace

int cellPicture(uint8_t code) { return cellPictures[code]; }

void drawShadowedText(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    drawText(x + 1, y - 1, 0, 0, 0);
    drawText(x, y, r, g, b);
}

// A unit without spell points has a maximum of 0, and nothing but the rules
// keeps a value under its maximum: neither may turn into an out-of-range
// cast or a line that runs millions of pixels.
int barEnd(int start, int length, float value, float maximum) {
    const float end = static_cast<float>(start) + value * static_cast<float>(length) / maximum;
    if (std::isnan(end) || end <= static_cast<float>(start)) return start;
    if (end >= static_cast<float>(start + length)) return start + length;
    return static_cast<int>(end);
}

void drawMapView() {
    static UnitsInView view;
    gatherUnitsInView(view);
    const int pointed = unitAtPointer();
    drawTerrain();
    drawStructures();
    drawUnits(view, false);
    drawStatisticsUnderPointer(pointed, false);
    drawUnits(view, true);
    drawStatisticsUnderPointer(pointed, true);
    drawScrollLabels(view);
}
