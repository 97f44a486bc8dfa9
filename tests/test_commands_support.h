// A small hand-made game screen for the command and castle tests: an open
// floor on level 3, the party standing in a row, the view around it, and
// frames driven through the real frame driver.
#pragma once
#include <initializer_list>
#include <vector>

#include "base/terrain.h"
#include "core/blocks.h"
#include "core/main_loop.h"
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

    static void placeUnit(int unit, int x, int y, int level, int kind) {
        Unit& u = units[unit];
        u.x = static_cast<uint16_t>(x);
        u.y = static_cast<uint16_t>(y);
        u.level = static_cast<uint16_t>(level);
        u.kind = static_cast<uint16_t>(kind);
        u.active = 1;
        u.target = -1;
    }

    // The pointer over the middle of a map cell of the current view.
    static void pointAtCell(int x, int y) {
        headlessSetPointer((x - game.viewX) * 16 + 8, (y - game.viewY) * 16 + 8);
    }

    // One whole frame with `keys` held down, as the main loop runs it.
    static void frame(std::initializer_list<int> keys = {}) {
        for (int key : keys) headlessSetKey(key, true);
        beginFrame();
        gameFrame();
        for (int key : keys) headlessSetKey(key, false);
    }

    static std::vector<int> pauses() {
        std::vector<int> found;
        for (const HeadlessEvent& event : headlessEvents())
            if (event.kind == HeadlessEvent::pause) found.push_back(event.milliseconds);
        return found;
    }

    static int soundStops() {
        int stops = 0;
        for (const HeadlessEvent& event : headlessEvents())
            stops += event.kind == HeadlessEvent::soundStopped;
        return stops;
    }
};
