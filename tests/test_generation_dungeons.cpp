// Whole dungeons from a seed, furniture by room count, and the wall-gap pass.
#include <cstring>
#include <set>
#include <vector>

#include "base/random.h"
#include "base/terrain.h"
#include "random_support.h"
#include "test_support.h"
#include "world/features.h"
#include "world/generator.h"

namespace {
// Checks dungeon generation by running it on fixed seeds and reading back the global terrain,
// rooms and per-level room ranges. One group builds whole dungeons and tests repeatability, room
// bounds, furniture counts and connectivity. The others lay out terrain by hand, then run the
// furnishing or the wall-gap pass alone. All of them share one global random state, so the world
// must be reset or laid out and the seed set before the step under test, and a test can prove how
// many draws a step made by comparing that state.
class Dungeons : public WorldTest {
protected:
    // What a new game does to the terrain.
    void generate(uint32_t seed, bool withGaps = true) {
        resetWorld();
        // Seeded once for both steps: the gap pass carries on from the random state that
        // generation leaves, so switching it off cannot change the rooms.
        seedRandom(seed);
        generateDungeons(worldDungeons);
        if (withGaps) openWallGaps();
    }
    static int count(int level, int code) {
        int n = 0;
        for (int i = 0; i < cellsPerLevel; ++i) n += terrain[level * cellsPerLevel + i] == code;
        return n;
    }
    static int at(int level, int x, int y) { return terrain[cellIndex(level, x, y)]; }
};

// Copies the bytes, so a snapshot survives the next generate(), which overwrites the same global
// arrays.
std::vector<uint8_t> bytesOf(const void* data, size_t size) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

// Zero until there is one full group of rooms, then one more than the number of full groups: 24
// rooms at divisor 25 give 0, 25 give 25 / 25 + 1 = 2, and 120 give 4 + 1 = 5.
int furnitureTarget(int rooms, int divisor) { return rooms / divisor ? rooms / divisor + 1 : 0; }
}  // namespace

TEST_F(Dungeons, SameSeedSameWorldAndTheGapSettingChangesOnlyTerrain) {
    generate(77);
    auto terrainA = bytesOf(terrain, levelCount * cellsPerLevel);
    // Takes the full capacity, not just the rooms in use, so anything left over from an earlier
    // run in the unused entries would also show up as a difference.
    auto roomsA = bytesOf(rooms, sizeof(Room) * roomCapacity);
    auto firstA = bytesOf(firstRoomOfLevel, sizeof(int32_t) * levelCount);
    auto endA = bytesOf(roomEndOfLevel, sizeof(int32_t) * levelCount);
    generate(77);
    EXPECT_EQ(terrainA, bytesOf(terrain, levelCount * cellsPerLevel));
    EXPECT_EQ(roomsA, bytesOf(rooms, sizeof(Room) * roomCapacity));
    EXPECT_EQ(firstA, bytesOf(firstRoomOfLevel, sizeof(int32_t) * levelCount));
    EXPECT_EQ(endA, bytesOf(roomEndOfLevel, sizeof(int32_t) * levelCount));

    // Set before generate(), so the comparison below counts on resetWorld() leaving this setting
    // alone.
    settings.wallGapAttempts = oldTwoGapAttempts;
    generate(77);
    EXPECT_NE(terrainA, bytesOf(terrain, levelCount * cellsPerLevel));
    EXPECT_EQ(roomsA, bytesOf(rooms, sizeof(Room) * roomCapacity));

    generate(78);
    EXPECT_NE(roomsA, bytesOf(rooms, sizeof(Room) * roomCapacity));
}

TEST_F(Dungeons, GeneratedLevelsKeepTheirShapeCodesAndFurniture) {
    const std::set<int> allowed = {0, 60, 61, 70, 76, 77, 84, 86, 88, 90};
    for (uint32_t seed : {0u, 1u, 9u, 200u, 255u}) {
        SCOPED_TRACE(seed);
        generate(seed);
        for (int i = 0; i < cellsPerLevel; ++i) ASSERT_EQ(terrain[i], 0) << "level 0 cell " << i;
        // Level 1 always starts from the 5 x 5 block at the centre.
        EXPECT_EQ(firstRoomOfLevel[0], 0);
        EXPECT_EQ(roomEndOfLevel[0], 0);
        EXPECT_EQ(firstRoomOfLevel[1], 0);
        EXPECT_EQ(rooms[0].templateNumber, 13);
        EXPECT_EQ(rooms[0].x, 30);
        EXPECT_EQ(rooms[0].y, 30);
        EXPECT_EQ(rooms[0].width, 5);
        EXPECT_EQ(rooms[0].height, 5);

        for (int level = 1; level <= 9; ++level) {
            SCOPED_TRACE(level);
            for (int i = 0; i < cellsPerLevel; ++i)
                ASSERT_TRUE(allowed.count(terrain[level * cellsPerLevel + i])) << int(terrain[level * cellsPerLevel + i]);
            // Column 0 and row 0 stay void on every dungeon level; the flood and the joint count
            // in the next test lean on this edge.
            for (int k = 0; k < mapSize; ++k) {
                ASSERT_EQ(at(level, 0, k), codeVoid);
                ASSERT_EQ(at(level, k, 0), codeVoid);
            }
            // Rooms: one run per level, each inside columns and rows 2..62.
            if (level > 1) {
                EXPECT_EQ(firstRoomOfLevel[level], roomEndOfLevel[level - 1]);
            }
            // The range is half open: end is one past the level's last room and, by the check
            // above, also the first room of the next level.
            int first = firstRoomOfLevel[level], end = roomEndOfLevel[level];
            ASSERT_GT(end - first, 100);
            ASSERT_LE(end - first, 501);
            for (int r = first; r < end; ++r) {
                ASSERT_EQ(rooms[r].index, r);
                ASSERT_EQ(rooms[r].level, level);
                // The first room has a tighter limit than the rest: 12 + 1 = 13 on level 1, which
                // the fixed centre block uses, 12 on deeper levels, and 18 for every later room.
                ASSERT_LE(rooms[r].templateNumber, r == first ? 12 + (level == 1) : 18);
                ASSERT_GE(rooms[r].x, 2);
                ASSERT_GE(rooms[r].y, 2);
                // Last column covered, not one past it: the centre block with x 30 and width 5
                // ends at 30 + 5 - 1 = 34.
                ASSERT_LE(rooms[r].x + rooms[r].width - 1, 62);
                ASSERT_LE(rooms[r].y + rooms[r].height - 1, 62);
            }
            // Furniture as the level's room count asks (no loop runs dry).
            int roomsHere = end - first;
            EXPECT_EQ(count(level, codeChest), furnitureTarget(roomsHere, 25));
            EXPECT_EQ(count(level, codeCandelabrum), furnitureTarget(roomsHere, 5));
            EXPECT_EQ(count(level, codeCoffin), furnitureTarget(roomsHere, 25));
            EXPECT_EQ(count(level, codeFountain), furnitureTarget(roomsHere, 60));
            // Level 1 has no dungeon level above it and level 9 none below, so each lacks one kind
            // of stairs; a level between them has two of both.
            EXPECT_EQ(count(level, codeStairsUp), level == 1 ? 0 : 2);
            EXPECT_EQ(count(level, codeStairsDown), level == 9 ? 0 : 2);
            // Stairs come in pairs at the same cell of neighbouring levels.
            for (int y = 0; y < mapSize; ++y)
                for (int x = 0; x < mapSize; ++x) {
                    // Both directions are tested, so a stair without its partner fails whichever
                    // level it stands on.
                    if (at(level, x, y) == codeStairsUp) {
                        EXPECT_EQ(at(level - 1, x, y), codeStairsDown);
                    }
                    if (at(level, x, y) == codeStairsDown) {
                        EXPECT_EQ(at(level + 1, x, y), codeStairsUp);
                    }
                }
        }
        for (int r = roomEndOfLevel[9]; r < roomCapacity; ++r) ASSERT_EQ(rooms[r].width, 0) << r;
    }
}

TEST_F(Dungeons, BeforeTheGapsEveryLevelIsOneTreeOfRoomsAndJoints) {
    generate(3, false);
    for (int level = 1; level <= 9; ++level) {
        SCOPED_TRACE(level);
        // Flood the open cells from the first room.
        std::vector<bool> seen(cellsPerLevel, false);
        // Cells are numbered within one level, y * mapSize + x, hence level 0 in cellIndex. The
        // start is counted without looking at its code, so (32, 32) has to be open on each level
        // for the totals to agree.
        std::vector<int> todo = {cellIndex(0, 32, 32)};
        seen[todo[0]] = true;
        int reached = 0;
        while (!todo.empty()) {
            int cell = todo.back();
            todo.pop_back();
            ++reached;
            int x = cell % mapSize, y = cell / mapSize;
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& step : steps) {
                int nx = x + step[0], ny = y + step[1];
                // There is no range check on the neighbour: the flood relies on closed cells along
                // the map edge to keep it from stepping outside.
                int next = cellIndex(0, nx, ny);
                if (seen[next] || isClosedCode(at(level, nx, ny))) continue;
                // Marked when queued rather than when taken out, so a cell with several open
                // neighbours is queued and counted once.
                seen[next] = true;
                todo.push_back(next);
            }
        }
        int open = 0, joints = 0;
        for (int y = 1; y < mapSize; ++y)
            for (int x = 1; x < mapSize; ++x) {
                open += !isClosedCode(at(level, x, y));
                // A joint is open ground that lies in no room's rectangle.
                bool inRoom = false;
                for (int r = firstRoomOfLevel[level]; r < roomEndOfLevel[level] && !inRoom; ++r)
                    inRoom = x >= rooms[r].x && x < rooms[r].x + rooms[r].width && y >= rooms[r].y &&
                             y < rooms[r].y + rooms[r].height;
                if (!inRoom && !isClosedCode(at(level, x, y))) ++joints;
            }
        // Equal totals mean that no open cell is cut off from the start.
        EXPECT_EQ(reached, open);
        // Joining n rooms into a tree takes n - 1 links, so 101 rooms may have at most 100 joint
        // cells; extra ones would point to loops.
        EXPECT_LE(joints, roomEndOfLevel[level] - firstRoomOfLevel[level] - 1);
        EXPECT_GT(count(level, codeDoor), 0);
    }
}

namespace {
class Furniture : public WorldTest {
protected:
    // `roomCount` rooms on level 2, all over the same open floor.
    void floorLevel(int roomsHere) {
        // Level 1 gets floor too, because stairs on level 2 need floor at the same cell of the
        // level above.
        for (int level : {1, 2})
            for (int y = 2; y <= 61; ++y)
                for (int x = 2; x <= 61; ++x) terrain[cellIndex(level, x, y)] = codeFloor;
        // The rooms are identical, columns and rows 2 to 2 + 60 - 1 = 61, so a test can vary the
        // room count without changing the floor available.
        for (int r = 0; r < roomsHere; ++r) {
            rooms[r].x = 2;
            rooms[r].y = 2;
            rooms[r].width = 60;
            rooms[r].height = 60;
            rooms[r].level = 2;
            rooms[r].index = r;
        }
        firstRoomOfLevel[2] = 0;
        roomEndOfLevel[2] = roomsHere;
    }
    static int count(int level, int code) {
        int n = 0;
        for (int i = 0; i < cellsPerLevel; ++i) n += terrain[level * cellsPerLevel + i] == code;
        return n;
    }
};
}  // namespace

TEST_F(Furniture, CountsFollowTheRoomCount) {
    struct Case {
        int rooms, chests, candelabra, coffins, fountains;
    };
    // The cases sit on both sides of each threshold: 4 and 5 for candelabra, 24 and 25 for chests
    // and coffins, 59 and 60 for fountains.
    const Case cases[] = {
        {1, 0, 0, 0, 0},   {4, 0, 0, 0, 0},   {5, 0, 2, 0, 0},    {24, 0, 5, 0, 0},
        {25, 2, 6, 2, 0},  {59, 3, 12, 3, 0}, {60, 3, 13, 3, 2},  {120, 5, 25, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rooms);
        resetWorld();
        floorLevel(c.rooms);
        seedRandom(c.rooms);
        // With true as the second argument no stairs are placed, as the last two checks confirm;
        // passing false, as later tests do, adds them.
        furnishLevel(2, true, 63);
        EXPECT_EQ(count(2, codeChest), c.chests);
        EXPECT_EQ(count(2, codeCandelabrum), c.candelabra);
        EXPECT_EQ(count(2, codeCoffin), c.coffins);
        EXPECT_EQ(count(2, codeFountain), c.fountains);
        EXPECT_EQ(count(2, codeStairsUp), 0);  // the first level built
        EXPECT_EQ(count(1, codeStairsDown), 0);
    }
}

TEST_F(Furniture, StairsNeedFloorOnBothLevels) {
    floorLevel(30);
    // Level 1 keeps floor at three cells only, one of them under a chest.
    for (int y = 2; y <= 61; ++y)
        for (int x = 2; x <= 61; ++x) terrain[cellIndex(1, x, y)] = codeWall;
    terrain[cellIndex(1, 10, 10)] = codeFloor;
    terrain[cellIndex(1, 11, 10)] = codeFloor;
    terrain[cellIndex(1, 12, 10)] = codeChest;
    terrain[cellIndex(1, 13, 10)] = codeFloor;
    seedRandom(1);
    // Asks for 63 / 32 + 1 = 2 pairs, and the result is the number placed. Level 2 is all floor,
    // so level 1 alone limits the choice to columns 10, 11 and 13.
    EXPECT_EQ(placeStairs(2, 63 / 32 + 1), 2);
    EXPECT_EQ(count(2, codeStairsUp), 2);
    EXPECT_EQ(count(1, codeStairsDown), 2);
    EXPECT_EQ(terrain[cellIndex(1, 12, 10)], codeChest);
    // Which two of the three cells are taken depends on the draws, so each is checked only if it
    // became a stair.
    for (int x : {10, 11, 13})
        if (terrain[cellIndex(1, x, 10)] == codeStairsDown) {
            EXPECT_EQ(terrain[cellIndex(2, x, 10)], codeStairsUp);
        }
    // A square side below 32 asks for a single pair.
    resetWorld();
    floorLevel(30);
    // Integer division gives 31 / 32 + 1 = 1.
    furnishLevel(2, false, 31);
    EXPECT_EQ(count(2, codeStairsUp), 1);
}

TEST_F(Furniture, LoopsWithoutFloorStopAtTheAttemptLimit) {
    // Five rooms and no floor anywhere: only the candelabrum loop and the
    // stairs run, each a million attempts of three draws.
    floorLevel(5);
    // Walls over the floor that floorLevel() has just laid; the call is still needed for its five
    // room entries.
    for (int level : {1, 2})
        for (int y = 2; y <= 61; ++y)
            for (int x = 2; x <= 61; ++x) terrain[cellIndex(level, x, y)] = codeWall;
    seedRandom(11);
    furnishLevel(2, true, 63);
    // Five rooms ask for 5 / 5 + 1 = 2 candelabra, yet the draws add up to one attempt limit, not
    // one for each piece. Chests, coffins and fountains have a target of 0 and draw nothing.
    EXPECT_EQ(randomState, stateAfterDraws(11, 3 * featureAttemptLimit));
    seedRandom(11);
    furnishLevel(2, false, 63);
    // Seeding again restarts the count, so this total is the candelabrum loop plus the stairs
    // loop, which also stops after a single limit although two pairs are wanted.
    EXPECT_EQ(randomState, stateAfterDraws(11, 2 * 3 * featureAttemptLimit));
    EXPECT_EQ(count(2, codeCandelabrum), 0);
}

namespace {
class WallGaps : public WorldTest {};
}  // namespace

TEST_F(WallGaps, OpensWallsBetweenOpenCellsOnly) {
    // One probe per level: find a seed whose probes on levels 1 to 4 lie off
    // the border, then build a case around each.
    settings.wallGapAttempts = 1;
    uint32_t seed = 0;
    int probe[10][2] = {};
    // Has no upper bound, but 8 draws must each land in 1..62 out of 0..63, so roughly three seeds
    // in four qualify.
    for (;; ++seed) {
        DrawReplay replay(seed);
        bool inside = true;
        for (int level = 1; level <= 9; ++level)
            for (int axis = 0; axis < 2; ++axis) {
                // Must repeat the pass's own order, level by level with x before y; otherwise the
                // cases would be built around cells that it never probes.
                probe[level][axis] = replay.below(64);
                // Staying within 1..62 keeps all four neighbours of the probed cell on the map.
                if (level <= 4) inside = inside && probe[level][axis] >= 1 && probe[level][axis] <= 62;
            }
        if (inside) break;
    }
    auto put = [](int level, int dx, int dy, int code, const int (&p)[2]) {
        terrain[cellIndex(level, p[0] + dx, p[1] + dy)] = static_cast<uint8_t>(code);
    };
    // Level 1: floor left and right, wall above: opened by the row test.
    put(1, 0, 0, codeWall, probe[1]);
    put(1, -1, 0, codeFloor, probe[1]);
    // A door here and a chest on level 2 show that open means more than plain floor.
    put(1, 1, 0, codeDoor, probe[1]);
    put(1, 0, 1, codeWall, probe[1]);
    // Level 2: floor above and below: opened by the column test.
    put(2, 0, 0, codeWall, probe[2]);
    put(2, 0, 1, codeChest, probe[2]);
    put(2, 0, -1, codeFloor, probe[2]);
    put(2, -1, 0, codeWall, probe[2]);
    // Level 3: floor on one side, void on the other: stays wall.
    put(3, 0, 0, codeWall, probe[3]);
    put(3, -1, 0, codeFloor, probe[3]);
    // Two open neighbours, but at a right angle: the wall opens only for a facing pair, left and
    // right or above and below.
    put(3, 0, 1, codeFloor, probe[3]);
    // Level 4: open all round, but the cell itself is floor: nothing to do.
    put(4, 0, 0, codeStairsUp, probe[4]);
    put(4, -1, 0, codeFloor, probe[4]);
    put(4, 1, 0, codeFloor, probe[4]);

    seedRandom(seed);
    openWallGaps();
    // Two draws for each of the nine levels, 18 in all, whether or not the probed cell was opened.
    EXPECT_EQ(randomState, stateAfterDraws(seed, 9 * 2));
    EXPECT_EQ(terrain[cellIndex(1, probe[1][0], probe[1][1])], codeFloor);
    EXPECT_EQ(terrain[cellIndex(2, probe[2][0], probe[2][1])], codeFloor);
    EXPECT_EQ(terrain[cellIndex(3, probe[3][0], probe[3][1])], codeWall);
    EXPECT_EQ(terrain[cellIndex(4, probe[4][0], probe[4][1])], codeStairsUp);
}

TEST_F(WallGaps, NeverOpensTheBorderAndDrawsTwicePerProbe) {
    // A level of wall with open ground on the far side of the border: the
    // missing neighbour outside the level counts as void.
    for (int level = 1; level <= 9; ++level)
        for (int y = 0; y < mapSize; ++y)
            for (int x = 0; x < mapSize; ++x) {
                bool border = x == 0 || y == 0 || x == 63 || y == 63;
                bool inner = x == 1 || y == 1 || x == 62 || y == 62;
                // The floor ring touches the border from inside and the inner wall from outside,
                // so each wall cell beside it has floor on one side only and must stay closed.
                terrain[cellIndex(level, x, y)] = border ? codeWall : inner ? codeFloor : codeWall;
            }
    std::vector<uint8_t> before(terrain, terrain + levelCount * cellsPerLevel);
    seedRandom(5);
    openWallGaps();
    // The test leaves wallGapAttempts alone, so this total holds only while the fixture's default
    // equals oldOneGapAttempts.
    EXPECT_EQ(randomState, stateAfterDraws(5, 9 * 2 * oldOneGapAttempts));
    EXPECT_EQ(std::vector<uint8_t>(terrain, terrain + levelCount * cellsPerLevel), before);
}
