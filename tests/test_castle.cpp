// Founding castles: the Ctrl+B chord, the cursor, the building rules and
// the price, and cancelling.
#include <cstring>
#include <vector>

#include "base/frame_buffers.h"
#include "base/room_table.h"
#include "test_commands_support.h"

namespace {
// Founds castles through whole frames: a test sets the pointer and the held keys, runs a frame,
// then reads structures, the gold of unit 0, castlePlacing and the pauses. Placing takes at least
// two frames, one with Ctrl+B to turn the mode on and a later one with a button or Escape that
// ends it, whether or not a castle was built. startPlacing and placeAt clear the recorded events
// in between, so the pauses checked afterwards come from the ending frame. The tables and the game
// state are global, so tests that loop over cases reset what the last case changed.
class Castle : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        // Enough for two castles at 450 each with 100 left over, which the building test counts
        // on.
        units[0].gold = 1000;
    }
    // Starts the placement with the pointer at frame pixel (x, y).
    static void startPlacing(int x, int y) {
        headlessSetPointer(x, y);
        runFrame({vkControl, 'B'});
        headlessClearEvents();
    }
    // The pointer pixel whose frame has the cell (x, y) of the view in its
    // upper-left corner.
    static void pointAtCastleCell(int x, int y) {
        // The offsets aim near the middle of the 16 pixels that pick a cell. By the pixel test
        // further down, those run in x from 5 before the cell's left edge to 10 after it, and in y
        // from 5 to 20 above its bottom edge.
        headlessSetPointer((x - game.viewX) * 16 + 3, (y - game.viewY) * 16 + 12);
    }
    static bool white(int x, int y) {
        const uint8_t* p = frameBuffer + (y * screenWidth + x) * 3;
        return p[0] == 255 && p[1] == 255 && p[2] == 255;
    }
    static bool castleAt(int slot, int x, int y, int level) {
        const Structure& s = structures[slot];
        return s.inUse == 1 && s.x == x && s.y == y && s.level == level && s.structureKind == 3001;
    }
    // Places at the cell (x, y) with a left click and reports whether it was built.
    static bool placeAt(int x, int y) {
        pointAtCastleCell(x, y);
        runFrame({vkControl, 'B'});
        headlessClearEvents();
        runFrame({vkMouseLeft});
        // Looks at slot 0 alone, so the slot must be free beforehand; a castle left from an
        // earlier case would count as built.
        return structures[0].inUse == 1;
    }
};
}  // namespace

TEST_F(Castle, TheChordStartsThePlacementAndRepeatsWithoutAPause) {
    headlessSetPointer(100, 100);
    // Control in one frame and B in the next make no chord; both must be down in the same frame.
    runFrame({vkControl});
    runFrame({'B'});
    EXPECT_EQ(game.castlePlacing, 0);
    for (int i = 0; i < 3; ++i) runFrame({vkControl, 'B'});
    EXPECT_EQ(game.castlePlacing, 1);
    EXPECT_EQ(game.placingKind, 3001);
    EXPECT_TRUE(pauses().empty());
    // The mode stays on without the chord until a button ends it.
    runFrame();
    EXPECT_EQ(game.castlePlacing, 1);
}

TEST_F(Castle, TheCursorIsALabelledSquareHangingBelowThePointer) {
    struct Spot {
        int x, y;
    };
    for (Spot at : {Spot{100, 100}, Spot{150, 80}}) {
        headlessSetPointer(at.x, at.y);
        runFrame();
        // Taken with the pointer already in place and the mode off, so that any difference in the
        // next frame comes from the placement cursor.
        std::vector<uint8_t> without(frameBuffer, frameBuffer + screenWidth * screenHeight * 3);
        game.castlePlacing = 1;
        game.placingKind = 3001;
        runFrame();
        for (int d = 0; d <= 32; ++d) {
            EXPECT_TRUE(white(at.x + d, at.y)) << "top " << d;
            EXPECT_TRUE(white(at.x + d, at.y - 32)) << "bottom " << d;
            EXPECT_TRUE(white(at.x, at.y - d)) << "left " << d;
            EXPECT_TRUE(white(at.x + 32, at.y - d)) << "right " << d;
        }
        // Inside the square nothing is drawn; the label sits above the pointer.
        EXPECT_FALSE(white(at.x + 16, at.y - 16));
        int labelPixels = 0, elsewhere = 0;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                bool changed = std::memcmp(frameBuffer + (y * screenWidth + x) * 3,
                                           &without[(y * screenWidth + x) * 3], 3) != 0;
                bool onSquare = x >= at.x && x <= at.x + 32 && y >= at.y - 32 && y <= at.y;
                // Starts one row above the pointer, because the pointer's own row belongs to the
                // square's top edge.
                bool inLabel = x >= at.x && x < at.x + 50 && y > at.y && y <= at.y + 12;
                if (changed && inLabel) ++labelPixels;
                if (changed && !inLabel && !onSquare) ++elsewhere;
            }
        EXPECT_GT(labelPixels, 20);
        EXPECT_EQ(elsewhere, 0);
        // Otherwise the reference frame for the second spot would already contain a cursor.
        game.castlePlacing = 0;
    }
}

TEST_F(Castle, BuildingFillsTheFirstFreeSlotAndCharges150GoldPerLevel) {
    ASSERT_TRUE(placeAt(28, 31));
    const Structure& castle = structures[0];
    EXPECT_TRUE(castleAt(0, 28, 31, floorLevel));
    EXPECT_EQ(castle.picture, 407u);
    EXPECT_EQ(castle.reserved26, 30);
    EXPECT_EQ(castle.reserved28, 30);
    EXPECT_EQ(castle.disabled, 0);
    // The founder is on level 3, and 3 times 150 is 450.
    EXPECT_EQ(units[0].gold, 1000 - 450);
    EXPECT_EQ(game.castlePlacing, 0);
    EXPECT_EQ(pauses(), std::vector<int>{400});
    // Nothing is written into the ground.
    EXPECT_EQ(terrain[cellIndex(floorLevel, 28, 31)], codeFloor);

    // A second castle may stand right beside the first, on a unit's cell.
    pointAtCastleCell(31, 30);
    // Done by hand because placeAt reports on slot 0, which the first castle now holds.
    runFrame({vkControl, 'B'});
    runFrame({vkMouseLeft});
    EXPECT_TRUE(castleAt(1, 31, 30, floorLevel));
    EXPECT_EQ(units[0].gold, 100);
    EXPECT_EQ(findFreeStructure(), 2);
}

TEST_F(Castle, ThePriceDependsOnTheFoundersLevel) {
    struct Case {
        int level;
        float gold;
        bool built;
        float goldAfter;
    };
    // Exactly the price is enough and half a gold less is not. Level 0 costs nothing, and
    // fractions survive the payment: 150.25 less 150 leaves 0.25.
    const Case cases[] = {
        {0, 0.0f, true, 0.0f},     {3, 450.0f, true, 0.0f},  {3, 449.5f, false, 449.5f},
        {9, 1350.0f, true, 0.0f},  {1, 150.25f, true, 0.25f},
    };
    for (const Case& c : cases) {
        std::memset(structures, 0, sizeof(Structure) * structureCapacity);
        placeUnit(0, 30, 30, c.level, 1);
        units[0].gold = c.gold;
        // The view follows the founder, since a castle is refused while another level is shown.
        game.viewLevel = c.level;
        EXPECT_EQ(placeAt(29, 29), c.built) << c.level << " with " << c.gold;
        EXPECT_FLOAT_EQ(units[0].gold, c.goldAfter) << c.level << " with " << c.gold;
        EXPECT_EQ(game.castlePlacing, 0);
        // The pause is the same for a castle built and for one refused.
        EXPECT_EQ(pauses(), std::vector<int>{400});
    }
}

TEST_F(Castle, TheGroundTheViewAndTheDistanceMustAllow) {
    struct Case {
        const char* what;
        int x, y;                // the castle cell clicked
        // A castle clicked at (26, 31) covers columns 26 and 27 and rows 30 and 31, so closing
        // (27, 30) or (27, 31) blocks it, while (28, 31) lies just outside.
        int closedX, closedY;    // a cell made wall or void, or -1
        int closedCode;
        int shownLevel;
        bool built;
    };
    const Case cases[] = {
        {"open square", 26, 31, -1, -1, 0, floorLevel, true},
        {"wall under the lower right", 26, 31, 27, 30, codeWall, floorLevel, false},
        {"void under the upper right", 26, 31, 27, 31, codeVoid, floorLevel, false},
        {"wall beside the square", 26, 31, 28, 31, codeWall, floorLevel, true},
        {"nine steps", 21, 30, -1, -1, 0, floorLevel, true},
        {"ten steps", 20, 30, -1, -1, 0, floorLevel, false},
        {"view on another level", 26, 31, -1, -1, 0, floorLevel + 1, false},
    };
    for (const Case& c : cases) {
        std::memset(structures, 0, sizeof(Structure) * structureCapacity);
        // Opens the cell the previous case closed; the void at (27, 31) would otherwise also block
        // the case after it.
        fillFloor(floorLevel);
        // From column 30, the castle cell at column 21 is nine steps away and still allowed;
        // column 20 is ten and refused.
        placeUnit(0, 30, 30, floorLevel, 1);
        units[0].gold = 1000;
        if (c.closedX >= 0) terrain[cellIndex(floorLevel, c.closedX, c.closedY)] = static_cast<uint8_t>(c.closedCode);
        game.viewLevel = c.shownLevel;
        EXPECT_EQ(placeAt(c.x, c.y), c.built) << c.what;
        if (c.built) {
            EXPECT_TRUE(castleAt(0, c.x, c.y, floorLevel)) << c.what;
        }
        EXPECT_EQ(units[0].gold, c.built ? 550 : 1000) << c.what;
        EXPECT_EQ(game.castlePlacing, 0) << c.what;
    }
}

TEST_F(Castle, ThePointerPixelPicksTheCellWithTruncatingDivision) {
    struct Case {
        int x, y;
        int cellX, cellY;
    };
    // The results fit (x + 5) / 16 and (y - 5) / 16: x 10 gives 15 / 16 = 0 and x 11 gives 1. For
    // y 4 the division is -1 / 16, which truncates to row 0 where rounding down would give -1.
    const Case cases[] = {{11, 100, 1, 5}, {10, 100, 0, 5}, {100, 4, 6, 0}, {100, 20, 6, 0}, {100, 21, 6, 1}};
    for (const Case& c : cases) {
        std::memset(structures, 0, sizeof(Structure) * structureCapacity);
        units[0].gold = 1000;
        game.viewX = 24;
        game.viewY = 24;
        startPlacing(c.x, c.y);
        runFrame({vkMouseLeft});
        EXPECT_TRUE(castleAt(0, 24 + c.cellX, 24 + c.cellY, floorLevel)) << c.x << "," << c.y;
    }
}

TEST_F(Castle, TheWholeSquareMustLieOnTheLevel) {
    // Row 0 made open, so only the row below it is missing.
    for (int x = 0; x < mapSize; ++x) terrain[cellIndex(floorLevel, x, 0)] = codeFloor;
    placeUnit(0, 30, 2, floorLevel, 1);
    game.viewY = 0;
    // A castle at row 0 would also need row -1. At row 1 it uses rows 1 and 0, which is why row 0
    // was opened.
    EXPECT_FALSE(placeAt(30, 0));
    EXPECT_TRUE(placeAt(30, 1));
    EXPECT_TRUE(castleAt(0, 30, 1, floorLevel));
}

TEST_F(Castle, WithEveryStructureSlotTakenAClickOnlyEndsThePlacement) {
    // Marking the slots in use is enough to leave no free one; the click must then take no gold.
    for (int s = 0; s < structureCapacity; ++s) structures[s].inUse = 1;
    pointAtCastleCell(28, 31);
    runFrame({vkControl, 'B'});
    headlessClearEvents();
    runFrame({vkMouseLeft});
    EXPECT_EQ(units[0].gold, 1000);
    EXPECT_EQ(game.castlePlacing, 0);
    EXPECT_EQ(pauses(), std::vector<int>{400});
}

TEST_F(Castle, OffTheFrameThereIsNoCursorAndAClickBuildsNothing) {
    pointAtCastleCell(28, 31);
    runFrame({vkControl, 'B'});
    headlessPointerOutside();
    runFrame();
    std::vector<uint8_t> placing(frameBuffer, frameBuffer + screenWidth * screenHeight * 3);
    // Switched off by hand for a frame without the mode, which must match the one before byte for
    // byte, then switched on again for the click.
    game.castlePlacing = 0;
    runFrame();
    EXPECT_EQ(placing, std::vector<uint8_t>(frameBuffer, frameBuffer + screenWidth * screenHeight * 3));
    game.castlePlacing = 1;
    headlessClearEvents();
    runFrame({vkMouseLeft});
    EXPECT_EQ(structures[0].inUse, 0);
    EXPECT_EQ(game.castlePlacing, 0);
    EXPECT_EQ(pauses(), std::vector<int>{400});
}

TEST_F(Castle, RightButtonOrEscapeCancelsAndStillActsLaterInTheFrame) {
    // The right button cancels, and the move order that follows in the same
    // frame sees the placement over.
    startPlacing(8 + 16 * 12, 8 + 16 * 12);  // over the cell (32, 32)
    runFrame({vkMouseRight});
    EXPECT_EQ(game.castlePlacing, 0);
    EXPECT_EQ(pauses(), std::vector<int>{400});
    EXPECT_EQ(units[0].destX, 32);
    EXPECT_EQ(units[0].destY, 32);
    EXPECT_EQ(structures[0].inUse, 0);

    // Escape cancels, and the title menu then opens in the same frame.
    startPlacing(100, 100);
    runFrame({vkEscape});
    EXPECT_EQ(game.castlePlacing, 0);
    // The order matters: 400 belongs to the cancelling and 380 to the menu that opens after it.
    EXPECT_EQ(pauses(), (std::vector<int>{400, 380}));
    EXPECT_EQ(settings.menuSelection, 1);
    EXPECT_EQ(units[0].gold, 1000);
}
