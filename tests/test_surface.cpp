// The surface generator: the same landscape for a seed on every run, every
// landscape code in use over many seeds, every place reachable on foot from
// every stairs cell, and worlds the load check accepts.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/terrain.h"
#include "core/new_game.h"
#include "persist/world_check.h"
#include "persist/world_file.h"
#include "test_support.h"
#include "world/surface.h"

namespace {
constexpr uint8_t landscapeCodes[] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                      180, 181, 182, 183, 184, 189, 190, 191, 192, 193};

bool isPlace(uint8_t code) {
    return (code >= codeVillage && code < codeVillage + surfaceVillages) || code == codeCastle || code == codeGrotto ||
           code == codeMine || code == codeIronMine || code == codeStairsDown;
}

// The cells of level 0 reachable from `start` by the walking rules: the
// outermost ring is never entered, blocking codes never; a diagonal step
// only adds corners the orthogonal ones reach anyway.
std::vector<uint8_t> reachable(int start) {
    std::vector<uint8_t> seen(cellsPerLevel, 0);
    std::vector<int> todo{start};
    seen[static_cast<size_t>(start)] = 1;
    while (!todo.empty()) {
        const int cell = todo.back();
        todo.pop_back();
        const int x = cell % mapSize, y = cell / mapSize;
        const std::array<std::array<int, 2>, 4> steps{{{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}};
        for (auto [nx, ny] : steps) {
            if (nx < 1 || ny < 1 || nx > mapSize - 2 || ny > mapSize - 2) continue;
            const int n = ny * mapSize + nx;
            if (seen[static_cast<size_t>(n)] || isBlockingCode(terrain[n])) continue;
            seen[static_cast<size_t>(n)] = 1;
            todo.push_back(n);
        }
    }
    return seen;
}

class Surface : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        headlessSetCalendar(1000);
        startWorld(7);
    }
};

TEST_F(Surface, ThousandSeedsAreStableReachableAndLoadable) {
    const std::vector<uint8_t> dungeon(terrain + cellsPerLevel, terrain + 2 * cellsPerLevel);
    const std::vector<WorldSpan> changed{{0, 2 * cellsPerLevel}};
    std::string error;
    ASSERT_TRUE(generateSurface(0, error));
    const std::vector<uint8_t> fresh(terrain, terrain + 2 * cellsPerLevel);
    std::set<int> used;
    uint64_t fingerprint = 1469598103934665603ull;
    for (uint32_t seed = 0; seed < 1000; ++seed) {
        ASSERT_TRUE(generateSurface(seed, error)) << seed << ": " << error;
        for (int cell = 0; cell < 2 * cellsPerLevel; ++cell) fingerprint = (fingerprint ^ terrain[cell]) * 1099511628211ull;
        std::vector<int> places, stairs;
        for (int cell = 0; cell < cellsPerLevel; ++cell) {
            used.insert(terrain[cell]);
            if (isPlace(terrain[cell])) places.push_back(cell);
            if (terrain[cell] == codeStairsDown) {
                stairs.push_back(cell);
                ASSERT_EQ(terrain[cellsPerLevel + cell], codeStairsUp) << seed;
                ASSERT_EQ(dungeon[static_cast<size_t>(cell)], codeFloor) << seed;
            }
        }
        ASSERT_EQ(places.size(), surfaceVillages + 4u + surfaceStairsPairs) << seed;
        ASSERT_EQ(stairs.size(), static_cast<size_t>(surfaceStairsPairs)) << seed;
        for (int from : stairs) {
            const std::vector<uint8_t> seen = reachable(from);
            for (int place : places) ASSERT_TRUE(seen[static_cast<size_t>(place)]) << seed << " cell " << place;
        }
        ASSERT_EQ(checkChangedWorldTables(changed, 0), "") << seed;
    }
    for (uint8_t code : landscapeCodes) {
        EXPECT_TRUE(used.count(code)) << "code " << int(code) << " never used";
    }
    // Any change of the landscape a seed gives shows here first.
    EXPECT_EQ(fingerprint, 17451650221869520474ull);
    // A surface made over another is the one made fresh.
    ASSERT_TRUE(generateSurface(0, error));
    EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), terrain));
    // Each surface took the last one's stairs away: level 1 is as it was
    // but for the stairs up of the last one.
    for (int cell = 0; cell < cellsPerLevel; ++cell) {
        if (terrain[cellsPerLevel + cell] != codeStairsUp) {
            ASSERT_EQ(terrain[cellsPerLevel + cell], dungeon[static_cast<size_t>(cell)]) << cell;
        }
    }
}

TEST_F(Surface, NewWorldsGetOneOnlyWhenAsked) {
    const std::vector<uint8_t> plain(terrain, terrain + levelCount * cellsPerLevel);
    EXPECT_FALSE(surfaceExists());
    settings.surfaceWorlds = 1;
    resetWorld();
    startWorld(7);
    EXPECT_TRUE(surfaceExists());
    // The dungeons are the same but for the stairs up to the surface.
    int stairsUp = 0;
    for (int cell = cellsPerLevel; cell < levelCount * cellsPerLevel; ++cell) {
        if (terrain[cell] == plain[static_cast<size_t>(cell)]) continue;
        ASSERT_TRUE(cell < 2 * cellsPerLevel && terrain[cell] == codeStairsUp && plain[static_cast<size_t>(cell)] == codeFloor);
        ++stairsUp;
    }
    EXPECT_EQ(stairsUp, surfaceStairsPairs);
    // The world seed decides it.
    const std::vector<uint8_t> first(terrain, terrain + cellsPerLevel);
    resetWorld();
    startWorld(7);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), terrain));
    settings.surfaceWorlds = 0;
}

TEST_F(Surface, RefusedWithoutFloorBelow) {
    std::fill(terrain + cellsPerLevel, terrain + 2 * cellsPerLevel, codeWall);
    std::string error;
    EXPECT_FALSE(generateSurface(3, error));
    EXPECT_EQ(error, "level 1 has no floor for stairs to the surface");
    EXPECT_FALSE(surfaceExists());
}
}  // namespace
