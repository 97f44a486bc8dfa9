// The names the rules use for the world's tables (base/world.h owns them):
// allocated once by startUp at their fixed sizes and kept until shutDown;
// every subsystem addresses them by index.
#pragma once
#include <cstdint>

#include "base/config.h"
#include "base/world.h"

inline uint8_t*& terrain = world.terrain;
inline uint8_t*& markGrid = world.markGrid;
inline Unit*& units = world.units;
inline Structure*& structures = world.structures;
inline Item*& items = world.items;
inline int32_t*& firstRoomOfLevel = world.firstRoomOfLevel;
inline int32_t*& roomEndOfLevel = world.roomEndOfLevel;
inline uint8_t*& stagingGrid = world.stagingGrid;
inline Room*& rooms = world.rooms;

inline constexpr int cellIndex(int level, int x, int y) {
    return level * cellsPerLevel + y * mapSize + x;
}

// Whether (x, y) on level is a cell of the grid at all; rows that come from
// files are checked with it before they are used as an index.
inline constexpr bool cellOnGrid(int x, int y, int level) {
    return x >= 0 && x < mapSize && y >= 0 && y < mapSize && level >= 0 && level < levelCount;
}
