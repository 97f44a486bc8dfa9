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

// Bytes first .. first + length - 1 of the image, or of the tables laid out
// as the image.
struct WorldSpan {
    int64_t first;
    int64_t length;
};

// The same answer for an image that passed checkWorldImage before the bytes
// in `changed` changed, from the records holding them and the checks that
// join records: whether it passes, though the field it names first may
// differ. For the fuzzer, which changes a few bytes of one world at a time.
std::string checkChangedWorldImage(const std::vector<uint8_t>& image, const std::vector<WorldSpan>& changed);

// The same rules over the tables in memory (the last terrain cell, which no
// save holds, included), for tests that play the game and check it as they
// go. Items are checked up to the inventories of the first inventoryOwners
// units: every row, or (firstMonster) the rows play changes.
std::string checkWorldTables(int inventoryOwners);
// The same for the tables, after play wrote the bytes in `changed` of tables
// that passed checkWorldTables(inventoryOwners).
std::string checkChangedWorldTables(const std::vector<WorldSpan>& changed, int inventoryOwners);
