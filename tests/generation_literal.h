// The building of a world's dungeons written out plainly, draw by draw, as
// the game once built them: the attachment attempt with every test in
// turn, the rectangle tests cell by cell, the features and the wall gaps.
// The tests and the benchmark hold the game's generator against it; it is
// never built into the game. It shares the game's tables and random state,
// its template drawings and its staging grid.
#pragma once
#include <cstring>

#include "base/config.h"
#include "base/random.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "rules/catalogue.h"
#include "world/generator.h"
#include "world/templates.h"

namespace literal {
// Nothing is checked here: x equal to mapSize would land on the next row, so callers test the
// range first.
inline uint8_t& cell(int level, int x, int y) { return terrain[level * cellsPerLevel + y * mapSize + x]; }

// Staged values other than 1 and 3 leave the map cell as it was, so the surrounding code shows
// through a room's irregular outline.
inline void stampRoom(int level, int x0, int y0, int pillarCode) {
    for (int y = 0; y < stagedHeight; ++y)
        for (int x = 0; x < stagedWidth; ++x) {
            const int staged = stagingGrid[y * templateSide + x];
            if (staged == 1) cell(level, x0 + x, y0 + y) = 60;
            if (staged == 3) cell(level, x0 + x, y0 + y) = static_cast<uint8_t>(pillarCode);
        }
}

// Both corners are inclusive. An empty rectangle passes, while one reaching off the map fails, and
// the range test has to come before the cell is read.
inline bool isAreaAll(int x0, int y0, int x1, int y1, int level, int code) {
    if (x1 < x0 || y1 < y0) return true;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (x < 0 || y < 0 || x >= mapSize || y >= mapSize) return false;
            if (cell(level, x, y) != code) return false;
        }
    return true;
}

// Takes the size from the staged template, so it must run before another template is sized or
// staged. Clearing the record first leaves the fields not set here at zero.
inline void recordRoom(int t, int x0, int y0, int level) {
    Room& room = rooms[roomCount];
    std::memset(&room, 0, sizeof room);
    room.x = static_cast<uint16_t>(x0);
    room.y = static_cast<uint16_t>(y0);
    room.width = static_cast<uint16_t>(stagedWidth);
    room.height = static_cast<uint16_t>(stagedHeight);
    room.level = static_cast<uint16_t>(level);
    room.index = roomCount;
    room.templateNumber = static_cast<uint8_t>(t);
    ++roomCount;
}

// One attempt makes up to nine draws, and a failed test returns with those already made spent.
// Moving a draw or a test therefore changes every later result for the same seed.
inline bool tryAttachRoom(int level) {
    const int r = randomBelow(4);
    settings.templateRotation = r;
    const int t = randomBelow(19);  // template mode 38
    const int first = firstRoomOfLevel[level];
    const Room& base = rooms[first + randomBelow(roomCount - first)];
    const int px = base.x + randomBelow(base.width);
    const int py = base.y + randomBelow(base.height);
    // Leaves px and py between 3 and mapSize - 3, so the cell two steps away is still on the map
    // when it is read below.
    if (!(px > 2 && px < mapSize - 2 && py > 2 && py < mapSize - 2)) return false;
    const int d = randomBelow(4);
    // d picks the direction: 0 is y + 1, 1 is y - 1, 2 is x + 1, 3 is x - 1. From (10, 20) with d
    // = 2 the joining cell is (11, 20) and the new room's entry cell is (12, 20).
    const int jx = px + (d == 2) - (d == 3), jy = py + (d == 0) - (d == 1);
    const int ex = jx + (d == 2) - (d == 3), ey = jy + (d == 0) - (d == 1);
    if (cell(level, px, py) != 60) return false;
    if (cell(level, jx, jy) != 61) return false;
    if (cell(level, ex, ey) != 61) return false;
    // Sets the staged size that bounds the next two draws, which choose the cell of the new room
    // that will lie on the entry cell.
    templateSize(t, r);
    const int ox = randomBelow(stagedWidth);
    const int oy = randomBelow(stagedHeight);
    // The tested area is the room plus a margin of one cell. With ex = 12, ox = 2 and width 5 the
    // room covers columns 10 to 14 and the test 9 to 15, so rooms cannot touch.
    if (!isAreaAll(ex - ox - 1, ey - oy - 1, ex - ox + stagedWidth, ey - oy + stagedHeight, level, 61)) return false;
    stageTemplate(t, r);
    // The chosen cell must be floor in the drawing, or the joining cell would not lead into the
    // room. The grid has to be staged before this can be asked.
    if (stagingGrid[oy * templateSide + ox] != 1) return false;
    stampRoom(level, ex - ox, ey - oy, 160);
    recordRoom(t, ex - ox, ey - oy, level);
    // Opened last, since the margin test above needs this cell still to be 61. One result in three
    // gives 70.
    cell(level, jx, jy) = randomBelow(3) == 1 ? 70 : 60;
    return true;
}

inline int placeFeature(int level, int target, int code, bool stairs) {
    int placed = 0;
    // Stairs stop at the target, other features at one more: a target of 4 places up to 5. The
    // attempt limit ends the search on a crowded level, so fewer may be placed.
    for (int attempt = 0; (stairs ? placed < target : placed <= target) && attempt < featureAttemptLimit; ++attempt) {
        const int roomsHere = roomEndOfLevel[level] - firstRoomOfLevel[level];
        const Room& room = rooms[firstRoomOfLevel[level] + randomBelow(roomsHere)];
        const int x = room.x + randomBelow(room.width);
        const int y = room.y + randomBelow(room.height);
        if (stairs) {
            // Stairs need floor at the same spot on both levels and are written as a pair, 76 here
            // and 77 on level - 1. The code argument is not used for them.
            if (cell(level, x, y) == 60 && cell(level - 1, x, y) == 60) {
                cell(level, x, y) = 76;
                cell(level - 1, x, y) = 77;
                ++placed;
            }
        } else if (cell(room.level, x, y) == 60) {
            cell(room.level, x, y) = static_cast<uint8_t>(code);
            ++placed;
        }
    }
    return placed;
}

// generateDungeons (32, 32, 1, 9, 63, 500) on a reset world.
inline void generateDungeons() {
    roomCount = 0;
    for (int level = 1; level <= 9; ++level) {
        // Needs a level of zeros, as resetWorld leaves it; otherwise building stops here, with no
        // features on any level.
        if (!isAreaAll(1, 1, 63, 63, level, 0)) return;
        for (int y = 1; y <= 63; ++y)
            for (int x = 1; x <= 63; ++x) cell(level, x, y) = 61;
        const int t = level == 1 ? 13 : randomBelow(13);
        stageTemplate(t, 0);
        // Centres the first room on cell 32: a width of 7 starts at 32 - 3 = 29.
        const int x0 = 32 - stagedWidth / 2, y0 = 32 - stagedHeight / 2;
        stampRoom(level, x0, y0, 160);
        // Must be set before any attachment, as tryAttachRoom picks its base room from this index
        // up to roomCount.
        firstRoomOfLevel[level] = roomCount;
        recordRoom(t, x0, y0, level);
        // Each pass adds at most one room and gives up after 1000 failed attempts; the next pass
        // still tries.
        for (int pass = 0; pass < 500; ++pass)
            for (int attempt = 0; attempt < 1000; ++attempt)
                if (tryAttachRoom(level)) break;
        roomEndOfLevel[level] = roomCount;
    }
    // A second loop, because features draw from the finished room range of each level and come
    // after all the room draws.
    for (int level = 1; level <= 9; ++level) {
        const int roomsHere = roomEndOfLevel[level] - firstRoomOfLevel[level];
        if (level > 1) placeFeature(level, 63 / 32 + 1, 0, true);
        // Integer division: 50 rooms give targets 2, 10, 2 and 0. A zero is skipped below, since
        // placeFeature would still place one for it.
        const int targets[4][2] = {{roomsHere / 25, 90}, {roomsHere / 5, 86}, {roomsHere / 25, 88}, {roomsHere / 60, 84}};
        for (const auto& target : targets)
            if (target[0] != 0) placeFeature(level, target[0], target[1], false);
    }
}

// Anything but 0 and 61 counts as open, the pillar code 160 included; cells off the map do not.
inline bool isOpen(int level, int x, int y) {
    if (x < 0 || y < 0 || x >= mapSize || y >= mapSize) return false;
    return cell(level, x, y) != 0 && cell(level, x, y) != 61;
}

inline void openWallGaps() {
    for (int level = 1; level <= 9; ++level)
        for (int attempt = 0; attempt < settings.wallGapAttempts; ++attempt) {
            const int x = randomBelow(64);
            const int y = randomBelow(64);
            // Opens a wall cell lying between two open cells, across or along y. If the first test
            // opens it, the second finds 60 and does nothing.
            if (isOpen(level, x - 1, y) && cell(level, x, y) == 61 && isOpen(level, x + 1, y)) cell(level, x, y) = 60;
            if (isOpen(level, x, y + 1) && cell(level, x, y) == 61 && isOpen(level, x, y - 1)) cell(level, x, y) = 60;
        }
}

// The world reset as the game once made it: every table written through.
inline void resetWorld() {
    // Zeroed terrain is what generateDungeons requires before it builds. Items are cleared ahead
    // of the catalogue and stock calls, so anything those write there is kept.
    std::memset(terrain, 0, levelCount * cellsPerLevel);
    std::memset(markGrid, 0, levelCount * cellsPerLevel);
    std::memset(rooms, 0, sizeof(Room) * roomCapacity);
    std::memset(items, 0, sizeof(Item) * itemCapacity);
    buildCatalogue();
    stockStartingItems();
    std::memset(structures, 0, sizeof(Structure) * structureCapacity);
    std::memset(units, 0, sizeof(Unit) * unitCapacity);
}
}  // namespace literal
