/*
 * Checks how a new game fills the unit table: the party of seven in room 0 of level 1, then the
 * monsters across levels 1 to 9. Most tests lay out rooms and terrain by hand, seed the shared
 * generator and run createParty, populateMonsters or both; the last goes through newGame on
 * generated dungeons. Some check properties of the resulting units, others seed twice and make the
 * same draws by hand, so they depend on the exact order and number of draws. The room table,
 * terrain, units, items and generator state are global, so each world starts from a reset.
 */
#include <algorithm>
#include <set>
#include <tuple>

#include "base/random.h"
#include "base/room_table.h"
#include "core/new_game.h"
#include "rules/kinds.h"
#include "test_support.h"
#include "world/population.h"

namespace {
constexpr uint8_t floorCell = 60;

// Writes both the room record and its floor, because placement needs the two to agree. Columns run
// from x to x + width - 1. A later room overwrites the terrain of an earlier one where they
// overlap.
void addRoom(int index, int level, int x, int y, int width, int height) {
    Room& room = rooms[index];
    room.x = static_cast<uint16_t>(x);
    room.y = static_cast<uint16_t>(y);
    room.width = static_cast<uint16_t>(width);
    room.height = static_cast<uint16_t>(height);
    room.level = static_cast<uint16_t>(level);
    room.index = index;
    for (int cy = y; cy < y + height; ++cy)
        for (int cx = x; cx < x + width; ++cx) terrain[cellIndex(level, cx, cy)] = floorCell;
}

// The end is exclusive: level 1 with 0 and 2 owns rooms 0 and 1.
void setLevelRooms(int level, int first, int end) {
    firstRoomOfLevel[level] = first;
    roomEndOfLevel[level] = end;
}

// A small hand-made world: the party's room, a room on the border whose first
// column cannot take a monster, a room with rock inside, two overlapping rooms.
void buildHandMadeWorld() {
    // Covers cells 30 to 34 both ways, which takes in all seven start cells.
    addRoom(0, 1, 30, 30, 5, 5);
    addRoom(1, 1, 10, 10, 4, 3);
    setLevelRooms(1, 0, 2);
    addRoom(2, 2, 0, 5, 3, 3);
    addRoom(3, 2, 20, 20, 6, 6);
    // Takes 4 of the room's 36 cells away from the floor, so a draw inside the room's bounds can
    // still hit a cell that must be refused.
    for (int y = 22; y < 24; ++y)
        for (int x = 22; x < 24; ++x) terrain[cellIndex(2, x, y)] = 0;
    setLevelRooms(2, 2, 4);
    addRoom(4, 3, 10, 10, 6, 6);
    // Shares cells 13 to 15 both ways with room 4. roomAt gives one room for such a cell, and a
    // monster placed there must have that room as its home.
    addRoom(5, 3, 13, 13, 6, 6);
    setLevelRooms(3, 4, 6);
    for (int level = 4; level <= 9; ++level) {
        addRoom(level + 2, level, 40, 40, 5, 4);
        setLevelRooms(level, level + 2, level + 3);
    }
}

// Sets serve for membership only, because they sort their values. The order in which kinds are
// drawn has its own table in the draw order test.
std::set<int> kindsOfLevel(int level) {
    static const std::set<int> lists[10] = {
        {}, {110, 111, 102}, {120, 105, 106}, {122, 112}, {123, 124}, {131},
        {130, 171, 129}, {163, 132, 303}, {176, 174, 306}, {170, 183, 304}};
    return lists[level];
}

// Indexed by unit number, with the leader first, on the centre of room 0.
const int startCells[7][2] = {{32, 32}, {33, 33}, {31, 33}, {31, 31}, {33, 31}, {34, 32}, {30, 32}};
}  // namespace

class Population : public WorldTest {
protected:
    // The rooms must exist before anything is placed, and seeding comes right before createParty
    // so that the party takes the first draws.
    void newWorld(uint32_t clock) {
        resetWorld();
        buildHandMadeWorld();
        seedRandom(clock);
        createParty();
        populateMonsters();
    }
};

TEST_F(Population, PartyStartsInTheFirstRoomWithGoldNamesAndWeapons) {
    // The clock values include zero and one beyond the signed 32-bit range.
    for (uint32_t clock : {0u, 1u, 1766300000u, 4000000000u}) {
        newWorld(clock);
        std::set<std::tuple<int, int, int>> names;
        for (int u = 0; u < 7; ++u) {
            const Unit& m = units[u];
            EXPECT_EQ(m.active, 1);
            EXPECT_EQ(m.x, startCells[u][0]);
            EXPECT_EQ(m.y, startCells[u][1]);
            EXPECT_EQ(m.level, 1);
            EXPECT_EQ(terrain[cellIndex(1, m.x, m.y)], floorCell);
            EXPECT_EQ(m.restX, m.x);
            EXPECT_EQ(m.restY, m.y);
            EXPECT_EQ(m.restLevel, 1);
            EXPECT_EQ(m.destX, m.x);
            EXPECT_EQ(m.destY, m.y);
            EXPECT_EQ(m.destLevel, 0);
            EXPECT_EQ(m.kind, 1);
            EXPECT_EQ(m.picture, 849);
            EXPECT_EQ(m.attack, 1);
            EXPECT_EQ(m.defence, 0);  // what the party kind writes last
            EXPECT_EQ(m.homeRoom, 0);
            EXPECT_EQ(m.target, -1);
            EXPECT_EQ(m.homeLabel, 255);
            EXPECT_EQ(m.createdMark, 1);
            EXPECT_EQ(m.stamina, m.staminaCopy);
            if (u == 0) {
                // The leader's gold is 75 plus a draw below 250, so it runs from 75 to 324.
                EXPECT_GE(m.gold, 75.0f);
                EXPECT_LE(m.gold, 324.0f);
                EXPECT_EQ(m.staminaCopy, 5.0f);
            } else {
                EXPECT_EQ(m.gold, 25.0f);
                EXPECT_GE(m.staminaCopy, 4.0f);
                EXPECT_LE(m.staminaCopy, 6.0f);
            }
            EXPECT_FALSE(m.nameFirst == 0 && m.nameMiddle == 0 && m.nameLast == 0);
            names.insert({m.nameFirst, m.nameMiddle, m.nameLast});
            const Item& weapon = items[inventorySlot(u, 0)];
            EXPECT_TRUE(weapon.templateId == 6110 || weapon.templateId == 6111) << weapon.templateId;
            EXPECT_EQ(weapon.equipped, 1);
            EXPECT_EQ(weapon.weaponValue, static_cast<float>(items[weapon.templateId].weaponBase));
        }
        EXPECT_EQ(names.size(), 7u);
        // The view values are the leader's cell (32, 32) less 10 columns and 7 rows.
        EXPECT_EQ(game.viewX, 22);
        EXPECT_EQ(game.viewY, 25);
        EXPECT_EQ(game.viewLevel, 1);
        for (int u = 7; u < unitCapacity; ++u) {
            // Jumps over the monsters, which are filled by now. The check that follows prevents a
            // read past the table if the monsters reach its end.
            if (u == firstMonster) u = monsterEnd;
            if (u >= unitCapacity) break;
            ASSERT_EQ(units[u].active, 0) << u;
            ASSERT_EQ(units[u].target, -1) << u;
            ASSERT_EQ(units[u].homeLabel, 255) << u;
        }
    }
}

TEST_F(Population, PartyDrawsGoldCreatureNameWeaponInThatOrder) {
    const uint32_t clock = 1766400000u;
    seedRandom(clock);
    const int gold = 75 + randomBelow(250);
    // Unit 3599 is outside the party and serves as scratch space. Making a creature there uses up
    // the leader's draws and yields the values to compare with.
    makeCreature(3599, 1);  // the same draws the leader's kind makes
    const int a = randomBelow(76), b = randomBelow(39), c = randomBelow(54);
    const int weapon = 6110 + randomBelow(2);
    // This draw belongs to unit 1: its gold is a fixed 25, so stamina is the first thing drawn
    // after the leader's weapon.
    const int stamina = 4 + randomBelow(3);
    // A copy, because newWorld resets the unit table.
    const Unit scratch = units[3599];

    newWorld(clock);
    const Unit& leader = units[0];
    EXPECT_EQ(leader.gold, static_cast<float>(gold));
    EXPECT_EQ(leader.maxHp, scratch.maxHp);
    EXPECT_EQ(leader.maxSp, scratch.maxSp);
    EXPECT_EQ(leader.kindRoll, scratch.kindRoll);
    EXPECT_EQ(std::make_tuple(int{leader.nameFirst}, int{leader.nameMiddle}, int{leader.nameLast}),
              std::make_tuple(a, b, c));
    EXPECT_EQ(items[inventorySlot(0, 0)].templateId, weapon);
    EXPECT_EQ(units[1].stamina, static_cast<float>(stamina));
}

TEST_F(Population, NameAlreadyHeldIsDrawnAgain) {
    seedRandom(9);
    const int a = randomBelow(76), b = randomBelow(39), c = randomBelow(54);
    units[3000].nameFirst = static_cast<uint16_t>(a);
    units[3000].nameMiddle = static_cast<uint16_t>(b);
    units[3000].nameLast = static_cast<uint16_t>(c);
    // The second triple from the same seed is what a redraw must give once unit 3000 holds the
    // first. That unit is outside the party, so the search for a held name has to look beyond it.
    const int a2 = randomBelow(76), b2 = randomBelow(39), c2 = randomBelow(54);
    seedRandom(9);
    assignUniqueName(5);
    EXPECT_EQ(std::make_tuple(int{units[5].nameFirst}, int{units[5].nameMiddle}, int{units[5].nameLast}),
              std::make_tuple(a2, b2, c2));
}

TEST_F(Population, MonstersStandOnFloorOfTheRoomTheyWereDrawnIn) {
    for (uint32_t clock : {3u, 1766300000u}) {
        newWorld(clock);
        int placed = 0;
        for (int u = firstMonster; u < monsterEnd; ++u) {
            const Unit& m = units[u];
            if (!m.active) {
                // A slot whose placement failed is marked by home room -1.
                EXPECT_EQ(m.homeRoom, -1);
                continue;
            }
            ++placed;
            // Room 0 belongs to the party and must not receive monsters.
            EXPECT_NE(m.homeRoom, 0);
            EXPECT_GT(m.x, 0);
            EXPECT_GT(m.y, 0);
            EXPECT_EQ(terrain[cellIndex(m.level, m.x, m.y)], floorCell);
            EXPECT_EQ(roomAt(m.x, m.y, m.level), m.homeRoom);
            EXPECT_EQ(rooms[m.homeRoom].level, m.level);
            EXPECT_EQ(std::make_tuple(m.homeX, m.homeY, m.homeLevel), std::make_tuple(m.x, m.y, m.level));
            EXPECT_TRUE(kindsOfLevel(m.level).count(m.kind)) << "kind " << m.kind << " on " << m.level;
            EXPECT_EQ(m.createdMark, 1);
            EXPECT_EQ(m.target, -1);
            EXPECT_GT(m.hp, 0.0f);
        }
        // Every level has reachable floor, so a thousand tries almost never run out.
        EXPECT_GE(placed, 295);
    }
}

TEST_F(Population, DrawOrderLevelRoomCellKindThenCreature) {
    resetWorld();
    for (int level = 1; level <= 9; ++level) {
        addRoom(level, level, 10, 10, 1, 1);  // one cell: every try succeeds at once
        setLevelRooms(level, level, level + 1);
    }
    const uint32_t seed = 424242;
    seedRandom(seed);
    int expectedKind[monsterEnd] = {};
    for (int u = firstMonster; u < monsterEnd; ++u) {
        const int level = 1 + randomBelow(9);
        // Stand for the room, column and row draws. Each has one possible result here, but they
        // must still be made to keep the replay in step.
        randomBelow(1);
        randomBelow(1);
        randomBelow(1);
        const std::set<int> kinds = kindsOfLevel(level);
        // The draw is an index into this order. On level 1 index 0 means 110, while the sorted set
        // would give 102. Short rows are padded with zeros, so the bound comes from the set's
        // size.
        static const int order[10][3] = {{}, {110, 111, 102}, {120, 105, 106}, {122, 112}, {123, 124}, {131},
                                         {130, 171, 129}, {163, 132, 303}, {176, 174, 306}, {170, 183, 304}};
        expectedKind[u] = order[level][randomBelow(static_cast<int>(kinds.size()))];
        makeCreature(3599, expectedKind[u]);
    }
    const uint32_t after = randomState;
    seedRandom(seed);
    populateMonsters();
    // Equal states show that populateMonsters made no draw more or less than the replay.
    EXPECT_EQ(randomState, after);
    bool sawLevelFive = false;
    for (int u = firstMonster; u < monsterEnd; ++u) {
        EXPECT_EQ(units[u].kind, expectedKind[u]) << u;
        if (units[u].level == 5) {
            sawLevelFive = true;
            EXPECT_EQ(units[u].kind, 131);
        }
    }
    // Without a monster on level 5, the check of its single kind would pass without testing
    // anything.
    EXPECT_TRUE(sawLevelFive);
}

TEST_F(Population, LevelWithoutRoomsFailsWithoutDrawing) {
    resetWorld();
    Unit& earlier = units[150];
    earlier.active = 1;
    earlier.x = 7;
    earlier.kind = 112;
    earlier.homeRoom = 3;
    seedRandom(55);
    // One draw for each monster slot, its level. With no rooms there, nothing else may be drawn.
    for (int u = firstMonster; u < monsterEnd; ++u) nextRandom();
    const uint32_t levelDrawsOnly = randomState;
    seedRandom(55);
    populateMonsters();
    EXPECT_EQ(randomState, levelDrawsOnly);
    // Placement failed: the old monster stays as it was, only its home room is lost.
    EXPECT_EQ(earlier.active, 1);
    EXPECT_EQ(earlier.x, 7);
    EXPECT_EQ(earlier.kind, 112);
    EXPECT_EQ(earlier.homeRoom, -1);
    EXPECT_EQ(units[151].active, 0);
}

TEST_F(Population, GeneratedWorldsHoldTheirPartyAndMonsters) {
    for (int seed : {0, 17, 255}) {
        resetWorld();
        // Set before newGame so that the new game starts under a known calendar, a different one
        // for each seed.
        headlessSetCalendar(1766400000 + seed);
        newGame(seed);
        for (int u = 0; u < 7; ++u) {
            const Unit& m = units[u];
            EXPECT_EQ(terrain[cellIndex(1, m.x, m.y)], floorCell) << "seed " << seed << " unit " << u;
            EXPECT_EQ(roomAt(m.x, m.y, 1), 0);
        }
        // Indexed by level; entry 0 has to stay empty because levels start at 1.
        int placed = 0, perLevel[10] = {};
        for (int u = firstMonster; u < monsterEnd; ++u) {
            const Unit& m = units[u];
            if (!m.active) continue;
            ++placed;
            ++perLevel[m.level];
            EXPECT_NE(m.homeRoom, 0);
            EXPECT_EQ(terrain[cellIndex(m.level, m.x, m.y)], floorCell);
            EXPECT_EQ(roomAt(m.x, m.y, m.level), m.homeRoom);
            EXPECT_TRUE(kindsOfLevel(m.level).count(m.kind)) << m.kind;
        }
        EXPECT_GE(placed, 295) << "seed " << seed;
        // An even spread of 295 monsters over nine levels gives about 32 each, so more than 10
        // leaves room for chance.
        for (int level = 1; level <= 9; ++level) EXPECT_GT(perLevel[level], 10) << level;
        EXPECT_EQ(perLevel[0], 0);
    }
}
