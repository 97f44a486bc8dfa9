// Grows the dungeon levels of a new world from the current random state.
#pragma once
#include <cstdint>

#include "base/world.h"

// Rooms made so far by the current generation; the next room's index.
inline int32_t& roomCount = world.scratch.roomCount;

// Walls each level, stamps a first room at the centre, grows the level room
// by room, then lays stairs and furniture. Needs a freshly reset world.
void generateDungeons(int centreX, int centreY, int firstLevel, int levelsToBuild, int squareSide,
                      int attachPasses);

// Opens single wall cells that stand between two open cells.
void openWallGaps();
