// A small hand-built dungeon for the fight, furniture and behaviour tests:
// an open floor room on levels 1 and 2, and helpers that place party members,
// monsters and castles in it.
#pragma once
#include <cstdint>

#include "base/random.h"
#include "base/terrain.h"
#include "random_support.h"
#include "test_support.h"

class ArenaTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        for (int level = 1; level <= 2; ++level)
            for (int y = 1; y < mapSize; ++y)
                for (int x = 1; x < mapSize; ++x) {
                    // Walls stand at 1 and mapSize - 1, so the open cells run from 2 to mapSize -
                    // 2; row and column 0 stay as WorldTest left them.
                    const bool edge = x == 1 || y == 1 || x == mapSize - 1 || y == mapSize - 1;
                    terrain[cellIndex(level, x, y)] = edge ? codeWall : codeFloor;
                }
        // Index 0 is a real unit, so a target of 0 would read as aiming at it; -1 stands for none.
        for (int i = 0; i < unitCapacity; ++i) units[i].target = -1;
    }

    // Experience, gold, target and inventory are not set here, so a test that places the same
    // member again sets those it depends on.
    static Unit& partyMember(int i, int x, int y, int level = 1) {
        Unit& u = placeUnit(i, x, y, level, 1);
        u.restX = u.x;
        u.restY = u.y;
        u.restLevel = u.level;
        u.maxHp = u.hp = 12.0f;
        u.maxSp = u.sp = 10.0f;
        u.xpValue = 20;
        u.goldValue = 30;
        u.attack = 1;
        u.action = 0;
        u.engaged = 0;
        u.lastOrderFrame = 0;
        u.lastFightFrame = 0;
        return u;
    }

    static Unit& monster(int i, int x, int y, int level = 1) {
        Unit& u = placeUnit(i, x, y, level, 110);
        // The home is the cell it is placed on, plain floor in this room, so a killed monster does
        // not come back unless the test changes the code there.
        u.homeX = u.x;
        u.homeY = u.y;
        u.homeLevel = u.level;
        u.maxHp = u.hp = 4.0f;
        u.attack = 2;
        u.defence = 1;
        u.xpValue = 6;
        u.goldValue = 3;
        u.engaged = 0;
        u.lastFightFrame = 0;
        return u;
    }

    static Structure& castle(int s, int x, int y, int level = 1) {
        Structure& c = structures[s];
        c.inUse = 1;
        c.x = static_cast<uint16_t>(x);
        c.y = static_cast<uint16_t>(y);
        c.level = static_cast<uint16_t>(level);
        c.structureKind = castleKind;
        c.picture = 407;
        return c;
    }

    // Walls the cell in so that no path leaves it.
    static void enclose(int x, int y, int level = 1) {
        // The eight neighbours are walled, diagonals included, and the cell itself keeps its code:
        // for (20, 20) that is 19 to 21 both ways.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy) terrain[cellIndex(level, x + dx, y + dy)] = codeWall;
    }
};
