// The engine against the plain step-by-step search on many random queries:
// the same nodes in the same order, the same costs bit for bit, parents,
// marks, results and steps.
#include <cstring>
#include <random>
#include <vector>

#include "base/random.h"
#include "path/path_finder.h"
#include "path/path_requests.h"
#include "path_levels.h"
#include "path_literal.h"
#include "test_support.h"
#include "world/generator.h"

namespace {
// Comparing the bits is stricter than comparing floats: 0.0 and -0.0 are equal as floats but
// differ here, while a NaN matches itself if its bits agree.
uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Puts each query to both the engine and the literal search and compares their whole state, not
// just the path. Both read the same global terrain, costs and units, so a change to these reaches
// both sides. An ASSERT leaves only the helper it stands in, which is why callers ask
// HasFatalFailure before going on.
class PathDifferential : public WorldTest {
protected:
    LiteralPathSearch literal;
    // The seed is fixed and every test gets a new fixture, so each test draws the same queries on
    // every run, whichever tests ran before it.
    std::mt19937 random{12345};

    // Both ends are included: pick(0, 3) has four outcomes, so a test against 0 is true about one
    // time in four. high must not be below low.
    int pick(int low, int high) { return low + static_cast<int>(random() % static_cast<uint32_t>(high - low + 1)); }

    // Some of units 0..9 marked as occupying cells of the level.
    void scatterOccupants(int level) {
        for (int u = 0; u < 10; ++u) {
            Unit& unit = units[u];
            // Clearing comes before the draw, so a unit that is skipped keeps nothing from the
            // previous scatter.
            std::memset(&unit, 0, sizeof unit);
            if (pick(0, 3) != 0) continue;
            // Each field usually gets one value and now and then another, so many units miss being
            // an ordinary occupant by a single field, such as standing one level off.
            unit.active = static_cast<uint8_t>(pick(0, 5) != 0);
            unit.kind = static_cast<uint16_t>(pick(0, 5) ? 1 : 0);
            unit.occupancyMark = static_cast<uint16_t>(pick(0, 4) ? 1 : 2);
            unit.level = static_cast<uint16_t>(pick(0, 5) ? level : level + 1);
            unit.x = static_cast<uint16_t>(pick(0, 63));
            unit.y = static_cast<uint16_t>(pick(0, 63));
            unit.action = static_cast<uint16_t>(pick(0, 2));
            // The step may leave the level: from x 0 a step of -1 is stored as 65535 in the
            // unsigned field.
            unit.stepX = static_cast<uint16_t>(unit.x + pick(-1, 1));
            unit.stepY = static_cast<uint16_t>(unit.y + pick(-1, 1));
        }
    }

    void expectSameSearch(const char* where) {
        const PathFinder& f = *pathFinder;
        // The counts are compared first because the loop below indexes both searches' nodes by the
        // engine's nodeCount.
        ASSERT_EQ(f.nodeCount, literal.nodeCount) << where;
        ASSERT_EQ(f.current, literal.current) << where;
        ASSERT_EQ(f.firstOpen, literal.firstOpen) << where;
        ASSERT_EQ(f.found, literal.found) << where;
        ASSERT_EQ(f.startX, literal.startX) << where;
        ASSERT_EQ(f.startY, literal.startY) << where;
        ASSERT_EQ(f.goalX, literal.goalX) << where;
        ASSERT_EQ(f.goalY, literal.goalY) << where;
        ASSERT_EQ(f.originX, literal.originX) << where;
        ASSERT_EQ(f.originY, literal.originY) << where;
        // The bound is inclusive, so the entry at index nodeCount is compared as well.
        for (int i = 0; i <= f.nodeCount; ++i) {
            ASSERT_EQ(f.nodeX[i], literal.nodeX[i]) << where << " node " << i;
            ASSERT_EQ(f.nodeY[i], literal.nodeY[i]) << where << " node " << i;
            ASSERT_EQ(f.parent[i], literal.parent[i]) << where << " node " << i;
            ASSERT_EQ(f.state[i], literal.state[i]) << where << " node " << i;
            ASSERT_EQ(bitsOf(f.cost[i]), bitsOf(literal.cost[i])) << where << " node " << i;
        }
        // Only the first windowSize * windowSize bytes of the grid are compared; a window of 10
        // covers 100 of them.
        ASSERT_EQ(0, std::memcmp(f.localGrid, literal.localGrid.data(), f.windowSize * f.windowSize)) << where;
    }

    // One query through both, run in pieces of random budget, and read back
    // the same way; the mark grid must be written alike.
    void compareQuery(int level, const char* where) {
        // Cells run from 0 to 63, so starts and goals can fall up to three cells outside the level
        // on any side.
        const int sx = pick(-3, 66), sy = pick(-3, 66), gx = pick(-3, 66), gy = pick(-3, 66);
        const int window = pick(0, 3) ? 64 : pick(3, 64);
        std::vector<int> budgets;
        if (pick(0, 2) == 0) {
            // About a third of the queries are interrupted one to four times, with budgets that
            // may be 0, to show that stopping and resuming changes nothing.
            for (int piece = pick(1, 4); piece > 0; --piece) budgets.push_back(pick(0, 600));
        }
        budgets.push_back(window * window);

        // Both searches write their marks into the one global grid. The engine's marks are copied
        // out and the grid is cleared again, so that the literal search starts from the same blank
        // grid and cannot pass on marks left by the engine.
        std::memset(markGrid, 0, levelCount * cellsPerLevel);
        pathFinder->beginSearch(sx, sy, gx, gy, level, window);
        std::vector<uint8_t> engineMarks(markGrid, markGrid + levelCount * cellsPerLevel);
        std::memset(markGrid, 0, levelCount * cellsPerLevel);
        literal.beginSearch(sx, sy, gx, gy, level, window);
        ASSERT_EQ(0, std::memcmp(engineMarks.data(), markGrid, engineMarks.size())) << where;
        for (int budget : budgets) {
            ASSERT_EQ(pathFinder->runSearch(budget), literal.runSearch(budget)) << where << " budget " << budget;
            expectSameSearch(where);
        }
        // The state is read back with both values of the flag, in the same order on both sides,
        // since the results are compared after each pair of calls.
        for (int accept = 0; accept < 2; ++accept) {
            ASSERT_EQ(pathFinder->currentNode(accept), literal.currentNode(accept)) << where;
            ASSERT_EQ(pathFinder->firstStep(), literal.firstStep()) << where;
            ASSERT_EQ(pathFinder->result.x, literal.resultX) << where;
            ASSERT_EQ(pathFinder->result.y, literal.resultY) << where;
            ASSERT_EQ(pathFinder->result.state, literal.resultState) << where;
            ASSERT_EQ(bitsOf(pathFinder->result.cost), bitsOf(literal.resultCost)) << where;
        }
    }

    // Both requests for a scratch unit standing on a random cell, or most of
    // the time on floor when the level has some, towards floor or anywhere.
    void compareRequests(int level, const char* where) {
        // The last unit is used because scatterOccupants rewrites units 0 to 9.
        Unit& walker = units[3599];
        const auto floors = floorCells(level);
        auto cell = [&](int low, int high) {
            if (!floors.empty() && pick(0, 3) != 0) return floors[random() % floors.size()];
            return std::pair<int, int>(pick(low, high), pick(low, high));
        };
        for (int pursuit = 0; pursuit < 2; ++pursuit) {
            walker = Unit{};
            const auto [x, y] = cell(0, 63);
            walker.x = static_cast<uint16_t>(x);
            walker.y = static_cast<uint16_t>(y);
            walker.level = static_cast<uint16_t>(level);
            walker.action = 1;
            walker.engaged = 1;
            // 500 lies outside the level and matches the starting stepX and stepY below, so a step
            // that one side writes and the other leaves alone shows up as a difference.
            walker.stepX = walker.stepY = 500;
            const auto [gx, gy] = cell(-2, 65);
            int stepX = 500, stepY = 500;
            const int expected = literal.request(pursuit, walker.x, walker.y, level, gx, gy, stepX, stepY);
            const int got = pursuit ? pursuitRequest(3599, gx, gy, 64, 0) : walkRequest(3599, gx, gy, 64, 0);
            ASSERT_EQ(got, expected) << where;
            ASSERT_EQ(walker.stepX, stepX) << where;
            ASSERT_EQ(walker.stepY, stepY) << where;
            // A result of 0 must clear both action and engaged, and any other result must leave
            // them. Both were set to 1 beforehand so that the clearing can be seen.
            ASSERT_EQ(walker.action, expected == 0 ? 0 : 1) << where;
            ASSERT_EQ(walker.engaged, expected == 0 ? 0 : 1) << where;
        }
    }

    void compareOnLevel(int level, int queries, const char* where) {
        for (int q = 0; q < queries; ++q) {
            // New occupants come every tenth query: 40 queries see four different scatters.
            if (q % 10 == 0) scatterOccupants(level);
            compareQuery(level, where);
            if (HasFatalFailure()) return;
            compareRequests(level, where);
            if (HasFatalFailure()) return;
        }
    }
};
}  // namespace

TEST_F(PathDifferential, RandomCodes) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        // Seeds 1 to 8 use levels 2 to 9, and seeds 9 to 12 use levels 1 to 4.
        const int level = 1 + static_cast<int>(seed % 9);
        makeRandomCodes(level, seed, static_cast<int>(seed * 4 % 50));
        compareOnLevel(level, 40, "random codes");
        if (HasFatalFailure()) return;
    }
}

TEST_F(PathDifferential, MazesRoomsAndOpenGround) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        makeMaze(2, seed, static_cast<int>(seed * 30));
        compareOnLevel(2, 30, "maze");
        if (HasFatalFailure()) return;
        makeRooms(3, seed);
        compareOnLevel(3, 30, "rooms");
        if (HasFatalFailure()) return;
    }
    makeWalledLevel(4, 60);
    compareOnLevel(4, 40, "open ground");
    fillLevel(5, 10);
    compareOnLevel(5, 40, "open plain to the edge");
}

TEST_F(PathDifferential, GeneratedDungeons) {
    for (uint32_t seed : {1u, 42u, 977u}) {
        resetWorld();
        // This seeds the game's generator, not the fixture's, whose sequence simply runs on
        // through the three dungeons.
        seedRandom(seed);
        generateDungeons(worldDungeons);
        openWallGaps();
        for (int level = 1; level < levelCount; ++level) {
            compareOnLevel(level, 12, "generated");
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(PathDifferential, TerrainChangedBetweenPiecesOfOneSearch) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        makeRooms(3, seed);
        const int sx = pick(2, 61), sy = pick(2, 61), gx = pick(2, 61), gy = pick(2, 61);
        pathFinder->beginSearch(sx, sy, gx, gy, 3, 64);
        literal.beginSearch(sx, sy, gx, gy, 3, 64);
        for (int piece = 0; piece < 6; ++piece) {
            const int budget = pick(1, 800);
            ASSERT_EQ(pathFinder->runSearch(budget), literal.runSearch(budget));
            expectSameSearch("changed terrain");
            if (HasFatalFailure()) return;
            // The digging follows the comparison, so both searches stand at the same point when
            // the ground changes and meet it in their next piece. Coordinates from 1 to 62 leave
            // the outermost cells alone.
            for (int dig = 0; dig < 40; ++dig) levelCell(3, pick(1, 62), pick(1, 62)) = pick(0, 1) ? 60 : 61;
        }
    }
}

TEST_F(PathDifferential, CostsBeyondTheSelectionBound) {
    // Dear floor takes the costs past the bound within a few dozen steps, so
    // the selection falls back on the last node added while open nodes are left.
    struct DearFloor {
        // The cost table is global and outlives the fixture. The old value is read before the
        // constructor's body overwrites it, and the destructor puts it back even when the test
        // ends early.
        float saved = terrainCost[60];
        DearFloor() { terrainCost[60] = 400.0f; }
        ~DearFloor() { terrainCost[60] = saved; }
    } dearFloor;
    makeMaze(2, 7, 90);
    compareOnLevel(2, 30, "dear maze");
    makeWalledLevel(4, 60);
    // Only the cost of code 60 was raised, so this column of code 22 keeps its usual cost.
    for (int y = 2; y < 62; ++y) levelCell(4, 20, y) = 22;
    compareOnLevel(4, 30, "dear open ground");
}

TEST_F(PathDifferential, FloorCostChangedBetweenPiecesOfOneSearch) {
    // Floor dearer than other ground, then alike again, between the pieces of
    // one whole-level search: the search goes on from the cells it has taken.
    const float saved = terrainCost[60];
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        makeRooms(3, seed);
        scatterOccupants(3);
        const int sx = pick(2, 61), sy = pick(2, 61), gx = pick(2, 61), gy = pick(2, 61);
        pathFinder->beginSearch(sx, sy, gx, gy, 3, 64);
        literal.beginSearch(sx, sy, gx, gy, 3, 64);
        for (int piece = 0; piece < 6; ++piece) {
            // The cost can change before the first piece too, after both searches have begun.
            terrainCost[60] = pick(0, 1) ? saved : 5.0f;
            const int budget = pick(0, 500);
            ASSERT_EQ(pathFinder->runSearch(budget), literal.runSearch(budget));
            expectSameSearch("changed floor cost");
            // Breaking out of both loops instead of returning lets the restore at the end run
            // after a mismatch found by expectSameSearch.
            if (HasFatalFailure()) break;
            if (pick(0, 2) == 0) levelCell(3, pick(1, 62), pick(1, 62)) = pick(0, 1) ? 60 : 61;
        }
        if (HasFatalFailure()) break;
    }
    terrainCost[60] = saved;
}
