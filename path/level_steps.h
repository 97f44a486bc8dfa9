// What the cell codes of a level allow the path search, kept per level: for
// every cell, which of the eight steps from it land on a cell that may be
// entered and, for a diagonal, cut only corners of open ground. Kept with the
// codes it was built from; the rows whose codes changed since are built again.
#pragma once
#include <cstdint>

#include "base/config.h"

// Columns 1 to 62 of a row: those a search may enter and expand.
inline constexpr uint64_t innerColumns = ~uint64_t{0} & ~uint64_t{1} & ~(uint64_t{1} << (mapSize - 1));
// Per direction j, as the path search numbers them: the step in cell index.
inline constexpr int32_t stepInCells[8] = {mapSize, mapSize + 1, 1, 1 - mapSize, -mapSize, -mapSize - 1, -1, mapSize - 1};

struct LevelSteps {
    uint8_t codes[cellsPerLevel];
    // Bit j of a cell's mask: the step in direction j may be taken as far as
    // the codes go. Cells on the level's edge are never expanded and stay 0,
    // and no step leads onto them: a search never enters the edge.
    uint8_t masks[cellsPerLevel];
    uint64_t enterable[mapSize];   // bit x of row y
    uint64_t openGround[mapSize];  // bit x of row y
    // The parts of the level that steps join: cells of the inside (columns
    // and rows 1 to 62, the only ones a search enters) that can be entered
    // share a number when steps lead from one to the other; 0 elsewhere.
    // Built when first asked for after the codes changed what they allow.
    uint16_t region[cellsPerLevel];
    bool regionsBuilt;
    bool built;
};

// Brings the masks up to date with the level's codes; true if any changed.
bool refreshLevelSteps(LevelSteps& steps, const uint8_t* levelCodes);
// Brings the regions up to date with the masks.
void refreshRegions(LevelSteps& steps);
