/*
 * Furnishes a level by drawing random cells from its rooms and overwriting those that are still
 * plain floor. Both placing functions take candidates from randomRoomCell and retry until they
 * have enough or reach featureAttemptLimit, so a crowded level may get fewer pieces. The level's
 * range in the room table must be complete first. Terrain and the random generator are shared, so
 * changing the order of calls or draws changes the resulting world.
 */
#include "world/features.h"

#include "base/config.h"
#include "base/random.h"
#include "base/tables.h"
#include "base/terrain.h"

namespace {
int roomsOnLevel(int level) { return roomEndOfLevel[level] - firstRoomOfLevel[level]; }

// A random room of the level and a random cell of its rectangle (three draws).
const Room& randomRoomCell(int level, int& x, int& y) {
    const Room& room = rooms[firstRoomOfLevel[level] + randomBelow(roomsOnLevel(level))];
    // Separate statements keep the column drawn before the row.
    int ox = randomBelow(room.width);
    int oy = randomBelow(room.height);
    x = room.x + ox;
    y = room.y + oy;
    return room;
}
}  // namespace

int placeStairs(int level, int pairs) {
    int placed = 0;
    for (int attempt = 0; placed < pairs && attempt < featureAttemptLimit; ++attempt) {
        int x = 0, y = 0;
        randomRoomCell(level, x, y);
        uint8_t& up = terrain[cellIndex(level, x, y)];
        uint8_t& down = terrain[cellIndex(level - 1, x, y)];
        // The cell comes from a room of `level`, so the level below may hold anything there; both
        // must be floor before either changes.
        if (up == codeFloor && down == codeFloor) {
            up = codeStairsUp;
            down = codeStairsDown;
            ++placed;
        }
    }
    return placed;
}

int placeFurniture(int level, int target, int code) {
    int placed = 0;
    // Without this exit the loop below would still place one piece.
    if (target == 0) return placed;
    // One more piece than the target: the loop runs while placed <= target.
    for (int attempt = 0; placed <= target && attempt < featureAttemptLimit; ++attempt) {
        int x = 0, y = 0;
        const Room& room = randomRoomCell(level, x, y);
        uint8_t& cell = terrain[cellIndex(room.level, x, y)];
        if (cell == codeFloor) {
            cell = static_cast<uint8_t>(code);
            ++placed;
        }
    }
    return placed;
}

void furnishLevel(int level, bool firstLevelBuilt, int squareSide) {
    if (!firstLevelBuilt) placeStairs(level, squareSide / 32 + 1);
    int roomsHere = roomsOnLevel(level);
    // The divisions round down: 30 rooms give targets 1, 6, 1 and 0, hence 2 chests, 7 candelabra,
    // 2 coffins and no fountain.
    placeFurniture(level, roomsHere / 25, codeChest);
    placeFurniture(level, roomsHere / 5, codeCandelabrum);
    placeFurniture(level, roomsHere / 25, codeCoffin);
    placeFurniture(level, roomsHere / 60, codeFountain);
}
