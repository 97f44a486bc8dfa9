// The nine save slots: map/1.map .. map/9.map beside the game, and the pieces
// a save or load of one goes through.
#pragma once
#include <cstdint>
#include <string>

// The terrain goes to and from the file in pieces of at most this many cells,
// each with its own progress message and pause.
inline constexpr int64_t saveChunkSize = 1000000;

// Length of the piece of a grid of `cells` cells that starts at `first`. The
// last piece is one short, so every chunking leaves out the grid's last cell.
int64_t terrainChunkLength(int64_t first, int64_t cells);

// The file of slot 1 to 9.
std::string slotFilePath(int slot);
