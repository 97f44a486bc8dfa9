// Whether a world image may be loaded: every field a rule uses as an index, a
// bound or a count, and the numbers the unit and item rules keep in range.
// A world the game wrote always passes; a damaged or hand-made one is refused
// before anything of it reaches the tables.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The first field that would hurt the game, in words ("unit 3 rest cell
// (70, 5, 1) is off the grid"); empty when the image may be loaded. An image
// of the wrong length is refused too.
std::string checkWorldImage(const std::vector<uint8_t>& image);

// The same rules over the tables in memory (the last terrain cell, which no
// save holds, included), for tests that play the game and check it as they
// go. Items are checked up to the inventories of the first inventoryOwners
// units: every row, or (firstMonster) the rows play changes.
std::string checkWorldTables(int inventoryOwners);
