// Grows the dungeon levels of a new world from the current random state.
#pragma once
#include <cstdint>

#include "base/world.h"

// Rooms made so far by the current generation; the next room's index.
inline int32_t& roomCount = world.scratch.roomCount;

// Where and how the dungeon levels are grown: around a centre cell, from a
// first level down, each inside a walled square, with so many passes of room
// attachment.
struct DungeonSettings {
    int centreX;
    int centreY;
    int firstLevel;
    int levelsToBuild;
    int squareSide;
    int attachPasses;
};
// Every new world's: levels 1 to 9 around the middle of the map.
inline constexpr DungeonSettings worldDungeons = {32, 32, 1, 9, 63, 500};

// Walls each level, stamps a first room at the centre, grows the level room
// by room, then lays stairs and furniture. Needs a freshly reset world.
void generateDungeons(const DungeonSettings& dungeons);

// Opens single wall cells that stand between two open cells.
void openWallGaps();
