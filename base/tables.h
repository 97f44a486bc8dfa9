// The world tables. Allocated once by startUp at their fixed sizes and kept
// until shutDown; every subsystem addresses them by index.
#pragma once
#include <cstdint>

#include "base/config.h"
#include "base/item.h"
#include "base/rooms.h"
#include "base/unit.h"

struct ImageSlot;
class PathFinder;

extern uint8_t* frameBuffer;      // screenWidth x screenHeight RGB, row 0 at the bottom
extern int32_t* pickBuffer;       // one pick id per pixel, same indexing
extern uint8_t* terrain;          // levelCount x cellsPerLevel cell codes
extern uint8_t* markGrid;         // same shape; occupancy marks of the path search
extern ImageSlot* images;         // imageCapacity slots
extern Unit* units;               // unitCapacity
extern Structure* structures;     // structureCapacity
extern Item* items;               // itemCapacity
extern PathFinder* pathFinder;
extern int32_t* firstRoomOfLevel; // levelCount + 1 entries
extern int32_t* roomEndOfLevel;   // levelCount + 1 entries
extern uint8_t* stagingGrid;      // templateSide x templateSide
extern Room* rooms;               // roomCapacity

inline constexpr int cellIndex(int level, int x, int y) {
    return level * cellsPerLevel + y * mapSize + x;
}

// Whether (x, y) on level is a cell of the grid at all; rows that come from
// files are checked with it before they are used as an index.
inline constexpr bool cellOnGrid(int x, int y, int level) {
    return x >= 0 && x < mapSize && y >= 0 && y < mapSize && level >= 0 && level < levelCount;
}
