// What the cell codes of a level allow the path search, kept per level: for
// every cell, which of the eight steps from it land on a cell that may be
// entered and, for a diagonal, cut only corners of open ground. Kept with the
// codes it was built from; the rows whose codes changed since are built again.
#pragma once
#include <cstdint>

#include "base/config.h"

struct LevelSteps {
    uint8_t codes[cellsPerLevel];
    // Bit j of a cell's mask: the step in direction j may be taken as far as
    // the codes go. Cells on the level's edge are never expanded and stay 0.
    uint8_t masks[cellsPerLevel];
    uint64_t enterable[mapSize];   // bit x of row y
    uint64_t openGround[mapSize];  // bit x of row y
    bool built;
};

// Brings the masks up to date with the level's codes.
void refreshLevelSteps(LevelSteps& steps, const uint8_t* levelCodes);
