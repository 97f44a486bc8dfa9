// One level of a world to and from other programs: a Tiled JSON map over the
// game's own tileset (tile id = cell code), and a 64 x 64 PNG with one colour
// per cell code. Both read back to the same bytes they were written from.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The tileset orv-assets writes under the data directory.
inline constexpr const char* tilesetImageName = "tiled/orv-cells.png";
inline constexpr const char* tilesetName = "tiled/orv-cells.tsj";
// The longest map or PNG read: far more than any 64 x 64 level takes.
inline constexpr size_t levelFileLimit = size_t{16} << 20;

// A level's cells in the game's order (y upward), with, for each cell, the
// line of the file it came from (0 when the file has no lines, as a PNG).
struct LevelCells {
    std::vector<uint8_t> codes;
    std::vector<int> lines;
};

struct LegendColour {
    uint8_t r, g, b;
};
// The PNG colour of a code the game knows (see the README's legend).
LegendColour legendColour(int code);

// The Tiled map of `level` of the tables, its tileset at `tilesetSource`
// (as the map names it: relative to the map's folder, or absolute).
std::string levelTiledJson(int level, const std::string& tilesetSource);
// The tileset's .tsj text, for orv-assets.
std::string tilesetJson();

// Reads a Tiled map of one 64 x 64 tile layer. False with "line N: reason"
// for anything else, or a tile that is not a cell code.
bool readTiledLevel(const std::string& text, LevelCells& cells, std::string& error);

bool writeLevelPng(int level, const std::string& path, std::string& error);
bool readLevelPng(const std::string& path, LevelCells& cells, std::string& error);

// Whether `cells` may stand as `level` of the tables: no stairs that lose
// their other half on the level above or below, none out of the world.
// Empty when they may; else the line (or cell) and the reason.
std::string importedLevelProblem(int level, const LevelCells& cells);
