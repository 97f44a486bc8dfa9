// Hand-made levels for the path tests and the path benchmark: open ground,
// mazes, rooms joined by doors, and cells of random codes.
#pragma once
#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "base/tables.h"

inline uint8_t& levelCell(int level, int x, int y) { return terrain[cellIndex(level, x, y)]; }

inline void fillLevel(int level, uint8_t code) {
    for (int y = 0; y < mapSize; ++y)
        for (int x = 0; x < mapSize; ++x) levelCell(level, x, y) = code;
}

// As a generated level: column and row 0 void, a wall round the square 1..63,
// the inside in one code.
inline void makeWalledLevel(int level, uint8_t inside) {
    fillLevel(level, 0);
    for (int y = 1; y < mapSize; ++y)
        for (int x = 1; x < mapSize; ++x)
            levelCell(level, x, y) = (x == 1 || y == 1 || x == mapSize - 1 || y == mapSize - 1) ? 61 : inside;
}

// A maze of one-cell corridors on odd cells, with a few extra openings so
// that it has loops, and some doors on the way.
inline void makeMaze(int level, uint32_t seed, int extraOpenings = 60) {
    std::mt19937 random(seed);
    makeWalledLevel(level, 61);
    std::vector<std::pair<int, int>> stack{{3, 3}};
    levelCell(level, 3, 3) = 60;
    const int step[4][2] = {{0, 2}, {2, 0}, {0, -2}, {-2, 0}};
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        int options[4], count = 0;
        for (int d = 0; d < 4; ++d) {
            int nx = x + step[d][0], ny = y + step[d][1];
            if (nx >= 3 && nx <= 61 && ny >= 3 && ny <= 61 && levelCell(level, nx, ny) == 61) options[count++] = d;
        }
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        int d = options[random() % count];
        levelCell(level, x + step[d][0] / 2, y + step[d][1] / 2) = random() % 8 == 0 ? 70 : 60;
        levelCell(level, x + step[d][0], y + step[d][1]) = 60;
        stack.push_back({x + step[d][0], y + step[d][1]});
    }
    for (int i = 0; i < extraOpenings; ++i) {
        int x = 3 + static_cast<int>(random() % 59), y = 3 + static_cast<int>(random() % 59);
        if (levelCell(level, x, y) == 61) levelCell(level, x, y) = 60;
    }
}

// Rectangular rooms of floor, linked in a chain by corridors that end in
// doors, with furniture here and there, inside a walled level.
inline void makeRooms(int level, uint32_t seed) {
    std::mt19937 random(seed);
    makeWalledLevel(level, 61);
    int previousX = -1, previousY = -1;
    for (int room = 0; room < 14; ++room) {
        int w = 3 + static_cast<int>(random() % 9), h = 3 + static_cast<int>(random() % 9);
        int x0 = 3 + static_cast<int>(random() % (58 - w)), y0 = 3 + static_cast<int>(random() % (58 - h));
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) levelCell(level, x, y) = static_cast<uint8_t>(random() % 40 == 0 ? 84 + 2 * (random() % 4) : 60);
        int cx = x0 + w / 2, cy = y0 + h / 2;
        if (previousX >= 0) {
            for (int x = std::min(cx, previousX); x <= std::max(cx, previousX); ++x)
                if (levelCell(level, x, previousY) == 61) levelCell(level, x, previousY) = 60;
            for (int y = std::min(cy, previousY); y <= std::max(cy, previousY); ++y)
                if (levelCell(level, cx, y) == 61) levelCell(level, cx, y) = 70;
        }
        previousX = cx, previousY = cy;
    }
}

// Every cell drawn from a mixture of walkable, blocking, open-ground and
// other codes, edges included.
inline void makeRandomCodes(int level, uint32_t seed, int wallPercent) {
    static const uint8_t walkable[] = {60, 60, 60, 60, 10, 22, 68, 70, 84, 90, 12, 14, 160, 163, 200, 255};
    static const uint8_t blocking[] = {61, 61, 61, 0, 1, 5, 11, 20};
    std::mt19937 random(seed);
    for (int y = 0; y < mapSize; ++y)
        for (int x = 0; x < mapSize; ++x)
            levelCell(level, x, y) = static_cast<int>(random() % 100) < wallPercent ? blocking[random() % 8]
                                                                                    : walkable[random() % 16];
}

// The cells of a level a unit could stand on and walk from: floor.
inline std::vector<std::pair<int, int>> floorCells(int level) {
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < mapSize; ++y)
        for (int x = 0; x < mapSize; ++x)
            if (levelCell(level, x, y) == 60) cells.push_back({x, y});
    return cells;
}
