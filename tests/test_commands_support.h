// A small hand-made game screen for the command and castle tests: an open
// floor on level 3, the party standing in a row, the view around it, and
// frames driven as the main loop runs them.
#pragma once
#include "base/terrain.h"
#include "core/blocks.h"
#include "test_support.h"

class GameScreenTest : public WorldTest {
protected:
    static constexpr int floorLevel = 3;

    void SetUp() override {
        WorldTest::SetUp();
        game.inGame = 1;
        settings.menuSelection = 0;
        // Far from the 30-frame ticks, and past the first 60 frames.
        game.frameCounter = 100;
        for (int level = 0; level < levelCount; ++level) fillFloor(level);
        for (int member = 0; member <= 6; ++member) placeUnit(member, 30 + member, 30, floorLevel, 1);
        game.selectedUnit = 0;
        game.viewX = 20;
        game.viewY = 20;
        game.viewLevel = floorLevel;
        headlessPointerOutside();
    }

    // Floor inside a ring of wall, so every cell but the border is open.
    static void fillFloor(int level) {
        for (int y = 0; y < mapSize; ++y)
            for (int x = 0; x < mapSize; ++x) {
                bool border = x == 0 || y == 0 || x == mapSize - 1 || y == mapSize - 1;
                terrain[cellIndex(level, x, y)] = border ? codeWall : codeFloor;
            }
    }

    // The pointer over the middle of a map cell of the current view.
    static void pointAtCell(int x, int y) {
        headlessSetPointer((x - game.viewX) * 16 + 8, (y - game.viewY) * 16 + 8);
    }
};
