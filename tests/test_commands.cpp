// The player's orders on the game screen: stairs, the weapon cursor and the
// attack order, pooling gold, the move order and the recall.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "base/event_log.h"
#include "base/frame_buffers.h"
#include "base/random.h"
#include "core/save_commands.h"
#include "persist/save_slots.h"
#include "render/images.h"
#include "scratch_directory.h"
#include "test_commands_support.h"
#include "world/generator.h"
#include "world/population.h"

namespace {
// Adds inventory and pixel helpers to the shared game screen. The tests set the world by hand, run
// a frame with the given keys held and then read units, pauses and pixels; keys set through
// headlessSetKey have to be released by the test itself.
class Commands : public GameScreenTest {
protected:
    static void equip(int unit, int slot, int type, int picture) {
        Item& item = items[inventorySlot(unit, slot)];
        item.picture = static_cast<uint16_t>(picture);
        item.itemType = static_cast<uint8_t>(type);
        item.equipped = 1;
    }
    // Takes a cell of the screen, not of the map: with the view starting at (20, 20), map cell
    // (25, 27) is screen cell (5, 7). The result is a copy of 16 x 16 pixels at 3 bytes each, 768
    // bytes, so later frames cannot change it.
    static std::vector<uint8_t> cellPixels(int cx, int cy) {
        std::vector<uint8_t> pixels;
        for (int y = cy * 16; y < cy * 16 + 16; ++y)
            for (int x = cx * 16; x < cx * 16 + 16; ++x)
                pixels.insert(pixels.end(), frameBuffer + (y * screenWidth + x) * 3,
                              frameBuffer + (y * screenWidth + x) * 3 + 3);
        return pixels;
    }
    static std::vector<uint8_t> wholeFrame() {
        return std::vector<uint8_t>(frameBuffer, frameBuffer + screenWidth * screenHeight * 3);
    }
};

constexpr int longSword = 604;
constexpr int mace = 632;
}  // namespace

// Going down needs a character level of at least the level being entered, so 3 to 4 asks for 4;
// going up asks for nothing. A taken flight moves the unit one level, keeps its column and row,
// brings the view along, stops the sound once and pauses for 1000.
TEST_F(Commands, StairsFollowTheCharacterLevelAndTheViewFollowsTheUnit) {
    struct Case {
        int code;
        int level;
        int xpLevel;
        int levelAfter;
    };
    const Case cases[] = {
        {codeStairsDown, 3, 3, 3},  // one character level short
        {codeStairsDown, 3, 4, 4},
        {codeStairsDown, 3, 15, 4}, // one level at a time
        {codeStairsUp, 4, 0, 3},    // going up needs nothing
        {codeStairsUp, 1, 0, 0},
        {codeFloor, 3, 15, 3},
    };
    for (const Case& c : cases) {
        placeUnit(0, 12, 40, c.level, 1);
        units[0].xpLevel = static_cast<uint8_t>(c.xpLevel);
        terrain[cellIndex(c.level, 12, 40)] = static_cast<uint8_t>(c.code);
        game.viewLevel = c.level;
        headlessClearEvents();
        runFrame({'S'});
        bool moved = c.levelAfter != c.level;
        EXPECT_EQ(units[0].level, c.levelAfter) << c.code << " on " << c.level;
        EXPECT_EQ(game.viewLevel, moved ? c.levelAfter : c.level) << c.code << " on " << c.level;
        EXPECT_EQ(units[0].x, 12);
        EXPECT_EQ(units[0].y, 40);
        EXPECT_EQ(pauses(), moved ? std::vector<int>{1000} : std::vector<int>{});
        EXPECT_EQ(soundStops(), moved ? 1 : 0) << c.code << " on " << c.level;
        // Back to floor, or the unit going up from 4 would arrive on the down stairs the earlier
        // cases left on level 3.
        terrain[cellIndex(c.level, 12, 40)] = codeFloor;
    }
    // Only the selected unit takes the stairs.
    EXPECT_EQ(units[1].level, floorLevel);
}

TEST_F(Commands, StairsOfAGeneratedWorldJoinTheSameCellOfNeighbouringLevels) {
    resetWorld();
    seedRandom(5);
    generateDungeons(worldDungeons);
    int stairsX = -1, stairsY = -1;
    for (int y = 0; y < mapSize && stairsX < 0; ++y)
        for (int x = 0; x < mapSize && stairsX < 0; ++x)
            if (terrain[cellIndex(4, x, y)] == codeStairsUp) stairsX = x, stairsY = y;
    ASSERT_GE(stairsX, 0);
    placeUnit(0, stairsX, stairsY, 4, 1);
    runFrame({'S'});
    EXPECT_EQ(units[0].level, 3);
    EXPECT_EQ(terrain[cellIndex(3, stairsX, stairsY)], codeStairsDown);
    // Down again needs character level 4; the key held through the pause
    // takes the next step only once the level allows it.
    units[0].xpLevel = 3;
    runFrame({'S'});
    EXPECT_EQ(units[0].level, 3);
    units[0].xpLevel = 4;
    runFrame({'S'});
    EXPECT_EQ(units[0].level, 4);
    EXPECT_EQ(game.viewLevel, 4);
}

// The first frame, without a usable weapon, is the reference for the later comparisons. Pointing
// alone draws the cursor; the attack order, which copies the monster's cell into the destination
// and its index into the target, also needs the right button.
TEST_F(Commands, WeaponCursorAndAttackOrderOverAMonster) {
    placeUnit(150, 25, 27, floorLevel, 105);
    pointAtCell(25, 27);
    runFrame();
    const std::vector<uint8_t> bare = wholeFrame();
    const std::vector<uint8_t> bareCell = cellPixels(5, 7);

    // Armour and unequipped weapons give no cursor.
    equip(0, 3, 10, 740);
    equip(0, 4, 1, longSword);
    items[inventorySlot(0, 4)].equipped = 0;
    runFrame({vkMouseRight});
    EXPECT_EQ(wholeFrame(), bare);
    EXPECT_EQ(units[0].engaged, 0);

    // Two weapons: the cursor over the monster's cell only, the order given.
    equip(0, 7, 1, longSword);
    equip(0, 59, 2, mace);
    runFrame();
    std::vector<uint8_t> withCursor = wholeFrame();
    EXPECT_NE(cellPixels(5, 7), bareCell);
    for (int i = 0; i < screenWidth * screenHeight; ++i) {
        int x = i % screenWidth, y = i / screenWidth;
        if (x / 16 == 5 && y / 16 == 7) continue;
        ASSERT_EQ(std::memcmp(&withCursor[i * 3], &bare[i * 3], 3), 0) << x << "," << y;
    }
    EXPECT_EQ(units[0].engaged, 0) << "no order without the right button";

    // The frame moves the counter to 201 before the order is stamped, hence 201 and not 200 below.
    game.frameCounter = 200;
    headlessClearEvents();
    runFrame({vkMouseRight});
    EXPECT_EQ(units[0].destX, 25);
    EXPECT_EQ(units[0].destY, 27);
    EXPECT_EQ(units[0].destLevel, floorLevel);
    EXPECT_EQ(units[0].engaged, 1);
    EXPECT_EQ(units[0].target, 150);
    EXPECT_EQ(units[0].action, 1);
    EXPECT_EQ(units[0].lastOrderFrame, 201);
    EXPECT_TRUE(pauses().empty());
}

// A monster selected on the map and given a weapon in its inventory still
// shows the cursor over itself, but a right click there orders nothing.
TEST_F(Commands, ASelectedMonsterIsNotOrderedToAttackItself) {
    placeUnit(150, 25, 27, floorLevel, 105);
    game.selectedUnit = 150;
    equip(150, 0, 1, longSword);
    pointAtCell(25, 27);
    runFrame();
    const std::vector<uint8_t> withCursor = cellPixels(5, 7);
    game.frameCounter = 200;
    runFrame({vkMouseRight});
    EXPECT_EQ(cellPixels(5, 7), withCursor);
    EXPECT_EQ(units[150].engaged, 0);
    EXPECT_EQ(units[150].target, -1);
    EXPECT_EQ(units[150].lastOrderFrame, 0);
}

// Later means the higher inventory slot, not the time of equipping: the mace in slot 59 is
// equipped first and the sword in slot 0 second, and the mace still ends on top.
TEST_F(Commands, TheLaterEquippedWeaponIsDrawnOverTheEarlierOne) {
    placeUnit(150, 25, 27, floorLevel, 105);
    pointAtCell(25, 27);
    equip(0, 59, 2, mace);
    runFrame();
    const std::vector<uint8_t> maceOnly = cellPixels(5, 7);
    equip(0, 0, 1, longSword);
    runFrame();
    const std::vector<uint8_t> both = cellPixels(5, 7);
    // The mace is drawn last: wherever it has a pixel of its own it shows.
    const ImageSlot& picture = images[mace];
    ASSERT_NE(picture.pixels, nullptr);
    bool sameWhereMaceDraws = true;
    for (int y = 0; y < 16 && y < picture.height; ++y)
        for (int x = 0; x < 16 && x < picture.width; ++x) {
            const uint8_t* p = picture.pixels + (y * picture.width + x) * 3;
            // Black and the colour (255, 0, 246) count as transparent, so those pixels may show
            // the sword or the map and are skipped.
            bool clear = (p[0] == 0 && p[1] == 0 && p[2] == 0) || (p[0] == 255 && p[1] == 0 && p[2] == 246);
            if (clear) continue;
            int at = (y * 16 + x) * 3;
            sameWhereMaceDraws &= std::memcmp(&both[at], &maceOnly[at], 3) == 0;
        }
    EXPECT_TRUE(sameWhereMaceDraws);
    // Without this the test would also pass if the sword were not drawn at all.
    EXPECT_NE(both, maceOnly);
}

TEST_F(Commands, NoWeaponCursorWithoutAnActiveMonsterUnderAnOnFramePointer) {
    equip(0, 0, 1, longSword);
    struct Case {
        const char* what;
        int kind;
        int active;
        int level;
        bool pointerOnFrame;
    };
    const Case cases[] = {
        {"party member", 1, 1, floorLevel, true},
        {"gone monster", 105, 0, floorLevel, true},
        {"monster on another level", 105, 1, floorLevel + 1, true},
        {"pointer off the frame", 105, 1, floorLevel, false},
    };
    for (const Case& c : cases) {
        // The reset empties the world, so floor, unit and weapon are set up again, leaving the
        // case's one difference as the reason for a missing order.
        resetWorld();
        fillFloor(floorLevel);
        placeUnit(0, 30, 30, floorLevel, 1);
        equip(0, 0, 1, longSword);
        placeUnit(150, 25, 27, c.level, c.kind);
        units[150].active = static_cast<uint8_t>(c.active);
        // The pointer stands just right of the frame, over where the cell would be.
        if (c.pointerOnFrame)
            pointAtCell(25, 27);
        else
            headlessSetPointer(screenWidth + 5 * 16, 7 * 16);
        runFrame({vkMouseRight});
        // The target and the engagement are checked rather than the destination, since a right
        // click on a free cell may still be a move order.
        EXPECT_EQ(units[0].target, -1) << c.what;
        EXPECT_EQ(units[0].engaged, 0) << c.what;
    }
}

// Being inactive, on another level or of kind 12 does not exempt members 4, 5 and 6. The shares
// are 10.25 times 1 to 7, so the sum is 10.25 x 28 = 287, the selected unit's own share included.
TEST_F(Commands, PoolingGathersEveryPartyMembersGoldIntoTheSelectedOne) {
    for (int member = 0; member <= 6; ++member) units[member].gold = 10.25f * static_cast<float>(member + 1);
    units[4].active = 0;
    units[5].level = 8;
    units[6].kind = 12;
    placeUnit(120, 10, 10, floorLevel, 110);
    units[120].gold = 99;
    // A member marked in the word at 88 is not the player's to pool from.
    placeUnit(9, 10, 10, floorLevel, 1);
    units[9].gold = 7;
    units[9].orderLock = 1;
    game.selectedUnit = 2;
    runFrame({'P'});
    EXPECT_FLOAT_EQ(units[2].gold, 10.25f * 28);
    for (int member = 0; member <= 6; ++member)
        if (member != 2) {
            EXPECT_EQ(units[member].gold, 0) << member;
        }
    EXPECT_EQ(units[120].gold, 99);
    EXPECT_EQ(units[9].gold, 7);
    EXPECT_EQ(pauses(), std::vector<int>{300});
}

// Distance is counted as columns plus rows: (21, 20) is 9 + 10 = 19 steps from (30, 30) and
// accepted, (20, 20) is 20 and refused. Member 1 stands at (31, 30), which closes that cell.
TEST_F(Commands, MoveOrderConditions) {
    struct Case {
        const char* what;
        int x, y;        // the clicked cell
        bool given;
    };
    // The selected unit stands at (30, 30); the view shows 20..39 x 20..34.
    const Case cases[] = {
        {"19 steps", 21, 20, true},
        {"20 steps", 20, 20, false},
        {"party member's cell", 31, 30, false},
        {"empty neighbour", 30, 31, true},
    };
    for (const Case& c : cases) {
        // Destinations start from 0, a value no order here writes, so a refused order shows as 0.
        units[0].destX = units[0].destY = 0;
        units[0].lastOrderFrame = 0;
        game.frameCounter = 200;
        pointAtCell(c.x, c.y);
        headlessClearEvents();
        runFrame({vkMouseRight});
        EXPECT_EQ(units[0].destX, c.given ? c.x : 0) << c.what;
        EXPECT_EQ(units[0].destY, c.given ? c.y : 0) << c.what;
        EXPECT_EQ(units[0].lastOrderFrame, c.given ? 201 : 0) << c.what;
        EXPECT_TRUE(pauses().empty()) << c.what;
    }
    // A unit that is not active does not hold the cell.
    placeUnit(160, 26, 26, floorLevel, 105);
    units[160].active = 0;
    pointAtCell(26, 26);
    runFrame({vkMouseRight});
    EXPECT_EQ(units[0].destX, 26);
    // The order leaves the destination level and the engagement alone.
    EXPECT_EQ(units[0].destLevel, 0);
    EXPECT_EQ(units[0].engaged, 0);
}

// The counter advances before the check: starting at 58, the first frame runs as 59 and is
// refused, the second as 60 and is accepted.
TEST_F(Commands, MoveOrdersWaitForTheSixtiethFrame) {
    pointAtCell(32, 32);
    game.frameCounter = 58;
    runFrame({vkMouseRight});
    EXPECT_EQ(game.frameCounter, 59u);
    EXPECT_EQ(units[0].destX, 0);
    runFrame({vkMouseRight});
    EXPECT_EQ(units[0].destX, 32);
    EXPECT_EQ(units[0].lastOrderFrame, 60);
}

// The view starts at (0, 0) so that the border can be clicked. The refused cells lie 3 steps away,
// well under the limit of 20, so distance is not what refuses them; column 1 and row 1 are
// accepted.
TEST_F(Commands, MoveOrdersNeverAimAtColumnOrRowZero) {
    placeUnit(0, 3, 3, floorLevel, 1);
    game.viewX = game.viewY = 0;
    struct Case {
        int x, y;
        bool given;
    };
    const Case cases[] = {{0, 3, false}, {3, 0, false}, {1, 3, true}, {3, 1, true}};
    for (const Case& c : cases) {
        units[0].destX = units[0].destY = 0;
        pointAtCell(c.x, c.y);
        runFrame({vkMouseRight});
        EXPECT_EQ(units[0].destX, c.given ? c.x : 0) << c.x << "," << c.y;
    }
}

TEST_F(Commands, OnlyPartyKindsTakeMoveOrdersAndOnlyOutsideCastlePlacement) {
    pointAtCell(32, 32);
    game.castlePlacing = 1;
    // The block is called by itself with the key held by hand, so nothing else in a frame acts on
    // the castle placement.
    headlessSetKey(vkMouseRight, true);
    moveOrderBlock();
    headlessSetKey(vkMouseRight, false);
    EXPECT_EQ(units[0].destX, 0);

    game.castlePlacing = 0;
    struct Case {
        int kind;
        bool given;
    };
    const Case cases[] = {{105, false}, {2, false}, {12, true}, {1, true}};
    for (const Case& c : cases) {
        units[0].kind = static_cast<uint16_t>(c.kind);
        units[0].destX = 0;
        runFrame({vkMouseRight});
        EXPECT_EQ(units[0].destX, c.given ? 32 : 0) << c.kind;
    }
    units[0].destX = 0;
    // The last case left kind 1, which takes orders, so the lock alone accounts for the refusal.
    units[0].orderLock = 1;
    runFrame({vkMouseRight});
    EXPECT_EQ(units[0].destX, 0);
}

// Exactly 100 gold is refused without a pause or a monster; 100.5 is enough and leaves 0.5. The
// world is generated but not populated, so the active monsters counted afterwards come from the
// recall.
TEST_F(Commands, RecallCostsMoreThanAHundredGoldAndRefillsTheDungeons) {
    resetWorld();
    seedRandom(5);
    generateDungeons(worldDungeons);
    placeUnit(0, 30, 30, 1, 1);
    units[0].gold = 100;
    runFrame({'R'});
    EXPECT_EQ(units[0].gold, 100);
    EXPECT_TRUE(pauses().empty());
    for (int i = firstMonster; i < monsterEnd; ++i) EXPECT_EQ(units[i].active, 0);

    units[0].gold = 100.5f;
    runFrame({'R'});
    EXPECT_FLOAT_EQ(units[0].gold, 0.5f);
    EXPECT_EQ(pauses(), std::vector<int>{320});
    int placed = 0;
    for (int i = firstMonster; i < monsterEnd; ++i) placed += units[i].active;
    EXPECT_GT(placed, 250);
}

TEST_F(Commands, AMoveOrderWalksOnlyWhenThePathSearchFindsAWay) {
    // An open floor: the first step leads toward the clicked cell.
    pointAtCell(34, 33);
    runFrame({vkMouseRight});
    EXPECT_EQ(units[0].action, 3);
    const int dx = units[0].stepX - 30, dy = units[0].stepY - 30;
    // One step in any of the eight directions has 1 as its larger offset. The way is 4 + 3 = 7
    // long, so a first step in the right direction leaves less than 7; (31, 31) would leave 5.
    EXPECT_EQ(std::max(std::abs(dx), std::abs(dy)), 1);
    EXPECT_LT(std::abs(34 - units[0].stepX) + std::abs(33 - units[0].stepY), 7);

    // A walled-in cell: the destination is still written, the walk is dropped.
    for (int y = 31; y <= 35; ++y)
        for (int x = 21; x <= 25; ++x)
            if (x == 21 || x == 25 || y == 31 || y == 35) terrain[cellIndex(floorLevel, x, y)] = codeWall;
    // Set so that the failed search can be seen to clear the engagement as well as the action.
    units[0].engaged = 1;
    pointAtCell(23, 33);
    runFrame({vkMouseRight});
    EXPECT_EQ(units[0].destX, 23);
    EXPECT_EQ(units[0].destY, 33);
    EXPECT_EQ(units[0].lastOrderFrame, static_cast<int32_t>(game.frameCounter));
    EXPECT_EQ(units[0].action, 0);
    EXPECT_EQ(units[0].engaged, 0);
}

// S both takes the stairs and, with Ctrl and a digit, saves. The frame runs before the file keys
// are handled, so slot 3 must hold level 3 and not the level 4 the unit started on.
TEST_F(Commands, TheSaveChordOnStairsSavesTheUnitOnItsNewLevel) {
    // The save goes to a scratch directory of its own, not beside the game.
    namespace fs = std::filesystem;
    const fs::path directory = freshScratchDirectory("orv-commands");
    fs::create_directories(directory / "map");
    setGameDataDirectory(directory.string());
    placeUnit(0, 12, 40, 4, 1);
    // Living members, or the load refuses the slot.
    for (int member = 0; member < partySize; ++member) units[member].hp = units[member].maxHp = 10.0f;
    terrain[cellIndex(4, 12, 40)] = codeStairsUp;
    headlessSetKey(vkControl, true);
    headlessSetKey('S', true);
    headlessSetKey('3', true);
    beginFrame();
    gameFrame();
    handleViewAndFileKeys();
    headlessSetKey(vkControl, false);
    headlessSetKey('S', false);
    headlessSetKey('3', false);
    EXPECT_EQ(units[0].level, 3);
    ASSERT_FALSE(pauses().empty());
    EXPECT_EQ(pauses().front(), 1000);
    // A level found nowhere else in this test, so that reading 3 afterwards proves the load
    // restored it.
    units[0].level = 7;
    loadSlot(3);
    EXPECT_EQ(units[0].level, 3) << eventLine(0);
    fs::remove_all(directory);
}

// One press does both: the stairs lead down first with their pause of 1000, then the chest on the
// new level opens with a pause of 400. Character level 4 is what admits the unit to level 4.
TEST_F(Commands, TheCellIsUsedAfterTheStairsOnTheLevelTheyLedTo) {
    placeUnit(0, 12, 40, 3, 1);
    units[0].xpLevel = 4;
    units[0].hp = units[0].maxHp = 50;
    terrain[cellIndex(3, 12, 40)] = codeStairsDown;
    terrain[cellIndex(4, 12, 40)] = codeChest;
    runFrame({'S'});
    EXPECT_EQ(units[0].level, 4);
    EXPECT_EQ(terrain[cellIndex(4, 12, 40)], codeOpenChest);
    EXPECT_EQ(pauses(), (std::vector<int>{1000, 400}));
    // Without stairs the key only uses what stands there: an open chest is spent.
    headlessClearEvents();
    runFrame({'S'});
    EXPECT_EQ(units[0].level, 4);
    EXPECT_TRUE(pauses().empty());
}

// The recall takes 100 of the 150 gold and sets the units of kind 1 walking, action 3, toward the
// castle on its level. Their destinations need not be the castle's own cell, so the check allows
// up to 6 columns plus rows from it.
TEST_F(Commands, RecallSendsThePartyKindToTheCastleOfItsLevel) {
    Structure& castle = structures[0];
    castle.inUse = 1;
    castle.x = 45;
    castle.y = 45;
    castle.level = floorLevel;
    castle.structureKind = castleKind;
    castle.picture = 407;
    units[0].gold = 150;
    units[6].kind = 12;
    runFrame({'R'});
    EXPECT_FLOAT_EQ(units[0].gold, 50);
    for (int member = 0; member <= 5; ++member) {
        EXPECT_EQ(units[member].action, 3) << member;
        EXPECT_EQ(units[member].destLevel, floorLevel) << member;
        EXPECT_LE(std::abs(units[member].destX - 45) + std::abs(units[member].destY - 45), 6) << member;
    }
    EXPECT_EQ(units[6].action, 0) << "only kind 1 is recalled";
}
