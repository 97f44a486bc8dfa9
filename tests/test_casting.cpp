// The spell list and the six spell slots, over the headless backend.
#include <cstring>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/terrain.h"
#include "core/blocks.h"
#include "core/main_loop.h"
#include "test_support.h"

namespace {
using Colour = FrameColour;
constexpr Colour yellow{255, 255, 0}, white{255, 255, 255};

// Large glyphs are 8 wide and fill the 12 rows below the line's y.
int lineInk(int y, int characters, Colour c) { return pixelsOfColour(10, y - 12, 10 + 8 * characters - 1, y - 1, c); }

// Where a line of the list stands and how long its text is. Glyphs are 8 wide, so the header's 34
// characters take columns 10 to 281. Lines are 14 apart and glyphs 12 high, so the counted areas
// don't overlap and ink found in one belongs to that line.
struct ListLine {
    int y, characters;
};
// Slot 0 is the header.
constexpr ListLine listLines[7] = {{226, 34}, {212, 22}, {198, 28}, {184, 27}, {170, 11}, {156, 29}, {142, 29}};
}  // namespace

class Casting : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // No title menu and no map, so the frame shows only the spell list; the
        // counter stays clear of the periodic blocks for the frames a test runs.
        settings.menuSelection = 0;
        game.frameCounter = 1;
        game.selectedUnit = 0;
        game.viewLevel = 3;
        placeUnit(0, 20, 20, 3, 1);
        // High level and plenty of spell points, so a spell is refused for lack of either only
        // where a test lowers them.
        units[0].xpLevel = 9;
        units[0].maxHp = units[0].hp = 10;
        units[0].maxSp = units[0].sp = 100;
    }
    // Sets the choice directly and holds Space for one frame. The list needn't be open, since
    // casting goes by the chosen slot alone.
    void cast(int slot) {
        game.selectedSpell = slot;
        runFrame({vkSpace});
    }
    void placeMonster(int unit, int x, int y, int level, float hp) {
        placeUnit(unit, x, y, level, 100).maxHp = units[unit].hp = hp;
    }
    void addRoom(int index, int x, int y, int width, int height, int level) {
        // Starts from a blank room, so nothing an earlier room left in this row shows through.
        rooms[index] = Room{};
        rooms[index].x = static_cast<uint16_t>(x);
        rooms[index].y = static_cast<uint16_t>(y);
        rooms[index].width = static_cast<uint16_t>(width);
        rooms[index].height = static_cast<uint16_t>(height);
        rooms[index].level = static_cast<uint16_t>(level);
        rooms[index].index = index;
    }
    // Gives a reference, so tests lay cells down and read them back through the same call.
    uint8_t& cell(int x, int y, int level) { return terrain[cellIndex(level, x, y)]; }
    // Puts the pointer over the middle of map cell (x, y) of the view.
    void pointAt(int x, int y) { headlessSetPointer((x - game.viewX) * 16 + 8, (y - game.viewY) * 16 + 8); }
};

// White ink in the header's area shows that the list is drawn. After the second press the whole
// 320x240 frame is searched, so no leftover line can hide elsewhere.
TEST_F(Casting, CShowsAndHidesTheListWithAPause) {
    runFrame({'C'});
    EXPECT_EQ(game.castingOpen, 1);
    EXPECT_GT(lineInk(listLines[0].y, listLines[0].characters, white), 0);
    runFrame({'C'});
    EXPECT_EQ(game.castingOpen, 0);
    EXPECT_EQ(pixelsOfColour(0, 0, 319, 239, white), 0);
    EXPECT_EQ(pauses(), (std::vector<int>{390, 390}));
}

// With the list closed a digit is ignored and doesn't pause. With it open, a digit chooses its
// slot and the same digit again drops it. Slot 8 can be chosen though it has no line in the list,
// while 0 does nothing. The five pauses are one each for 3, 3 and 8, and two for the pair pressed
// together, where 2 is taken first and 5 replaces it.
TEST_F(Casting, DigitsChooseOrDropASpellOnlyWhileTheListIsShown) {
    runFrame({'3'});
    EXPECT_EQ(game.selectedSpell, 0);
    EXPECT_TRUE(pauses().empty());

    game.castingOpen = 1;
    runFrame({'3'});
    EXPECT_EQ(game.selectedSpell, 3);
    runFrame({'3'});
    EXPECT_EQ(game.selectedSpell, 0);
    runFrame({'8'});
    EXPECT_EQ(game.selectedSpell, 8);
    runFrame({'0'});
    EXPECT_EQ(game.selectedSpell, 8);
    // Several digits at once are taken from 1 up, each with its pause.
    runFrame({'5', '2'});
    EXPECT_EQ(game.selectedSpell, 5);
    EXPECT_EQ(pauses(), (std::vector<int>{300, 300, 300, 300, 300}));
}

// Closing the list keeps the choice, and the middle mouse button casts it just as Space does.
TEST_F(Casting, TheChoiceOutlivesTheHiddenListAndStillCasts) {
    game.castingOpen = 1;
    runFrame({'1'});
    runFrame({'C'});
    ASSERT_EQ(game.castingOpen, 0);
    units[0].hp = 5;
    headlessClearEvents();
    runFrame({vkMouseMiddle});
    EXPECT_EQ(game.selectedSpell, 1);
    EXPECT_FLOAT_EQ(units[0].hp, 6);
    EXPECT_EQ(pauses(), std::vector<int>{300});
}

TEST_F(Casting, TheChosenLineIsYellowAndTheRestWhite) {
    game.castingOpen = 1;
    // 0 is no choice and must not light the header; 7 and 9 lie past the last line, so nothing at
    // all turns yellow.
    for (int chosen : {0, 1, 4, 5, 6, 7, 9}) {
        game.selectedSpell = chosen;
        runFrame();
        for (int slot = 0; slot <= 6; ++slot) {
            const ListLine& line = listLines[slot];
            const bool lit = slot != 0 && slot == chosen;
            EXPECT_EQ(lineInk(line.y, line.characters, yellow) > 0, lit) << chosen << " line " << slot;
            EXPECT_EQ(lineInk(line.y, line.characters, white) > 0, !lit) << chosen << " line " << slot;
        }
        EXPECT_EQ(pixelsOfColour(0, 0, 319, 239, yellow) > 0, chosen >= 1 && chosen <= 6) << chosen;
    }
}

// The same bargain as the self-healing between orders: one whole spell point for up to one hit
// point. 9.5 of 10 rises to 10 and still costs the full point; at full health, or with half a
// point left, nothing is spent.
TEST_F(Casting, GuerisonHealsOnePointForOneSpellPointBelowFullHealth) {
    struct Case {
        float hp, maxHp, sp;
        float hpAfter, spAfter;
        bool casts;
    };
    const Case cases[] = {
        {5, 10, 3, 6, 2, true},      {9.5f, 10, 3, 10, 2, true},  {5, 10, 1, 6, 0, true},
        {10, 10, 3, 10, 3, false},   {5, 10, 0.5f, 5, 0.5f, false},
    };
    for (const Case& c : cases) {
        units[0].hp = c.hp;
        units[0].maxHp = c.maxHp;
        units[0].sp = c.sp;
        headlessClearEvents();
        cast(1);
        EXPECT_FLOAT_EQ(units[0].hp, c.hpAfter) << c.hp << "/" << c.maxHp << " sp " << c.sp;
        EXPECT_FLOAT_EQ(units[0].sp, c.spAfter) << c.hp << "/" << c.maxHp << " sp " << c.sp;
        EXPECT_EQ(pauses(), c.casts ? std::vector<int>{300} : std::vector<int>{}) << c.hp;
    }
}

TEST_F(Casting, SlotsWithoutASpellCastNothing) {
    // The wall under the pointer and the wounded caster give the digging and healing spells
    // something to act on, so a slot mistaken for either would show.
    cell(21, 20, 3) = codeWall;
    pointAt(21, 20);
    units[0].hp = 5;
    for (int slot : {0, 4, 7, 8, 9}) {
        cast(slot);
        EXPECT_FLOAT_EQ(units[0].hp, 5) << slot;
        EXPECT_FLOAT_EQ(units[0].sp, 100) << slot;
    }
    EXPECT_EQ(cell(21, 20, 3), codeWall);
    EXPECT_TRUE(headlessEvents().empty());
}

// Rooms 0 and 5 of level 3 overlap in columns 16 and 17; the overlap belongs
// to room 0, the lower index.
class RoomSpells : public Casting {
protected:
    // Each unit tests one condition for being hit: row 102 is inactive, 103 shares the caster's
    // cell but on another level, 104 stands in the neighbouring room and 105 in none, while rows 1
    // and 2 are party members in the room. Room 6 has the same rectangle as room 0, one level
    // further on. With 500 hit points no monster dies from a single spell.
    void SetUp() override {
        Casting::SetUp();
        addRoom(0, 10, 10, 8, 8, 3);
        addRoom(5, 16, 10, 8, 8, 3);
        addRoom(6, 10, 10, 8, 8, 4);
        placeUnit(0, 12, 12, 3, 1);
        placeMonster(100, 13, 13, 3, 500);
        placeMonster(101, 17, 11, 3, 500);   // in the overlap
        placeMonster(102, 14, 14, 3, 500);
        units[102].active = 0;               // not active, still in the room
        placeMonster(103, 12, 12, 4, 500);   // same cell, other level
        placeMonster(104, 20, 12, 3, 500);   // room 5
        placeMonster(105, 30, 30, 3, 500);   // no room
        placeUnit(1, 13, 12, 3, 1);
        placeUnit(2, 14, 12, 3, 12);
        units[1].hp = units[2].hp = 7;
    }
    float hpOf(int unit) const { return units[unit].hp; }
};

// Works out the expected damage first, 0 or 1 per monster, from the same seed. The rows are hit in
// ascending order, so the n-th draw belongs to the n-th monster in the room, and the inactive row
// 102 takes its share too.
TEST_F(RoomSpells, BurningFlamesBurnsEveryMonsterOfTheCastersRoomOnce) {
    seedRandom(77);
    uint32_t expected = randomState;
    std::vector<float> hp;
    for (int i = 0; i < 3; ++i) {
        // Puts the replayed state back before the draw and saves it after, so expected ends as the
        // state the spell must leave behind.
        randomState = expected;
        hp.push_back(500 - static_cast<float>(randomBelow(2)));
        expected = randomState;
    }
    seedRandom(77);
    cast(2);
    EXPECT_FLOAT_EQ(hpOf(100), hp[0]);
    EXPECT_FLOAT_EQ(hpOf(101), hp[1]);
    EXPECT_FLOAT_EQ(hpOf(102), hp[2]);
    for (int untouched : {103, 104, 105}) EXPECT_FLOAT_EQ(hpOf(untouched), 500) << untouched;
    EXPECT_FLOAT_EQ(hpOf(1), 7);
    EXPECT_FLOAT_EQ(hpOf(2), 7);
    EXPECT_EQ(randomState, expected);  // one draw per monster hit, no more
    EXPECT_FLOAT_EQ(units[0].sp, 99);
    EXPECT_EQ(sounds(), std::vector<std::string>{gameDataPath("sound/fireball.wav")});
    EXPECT_EQ(pauses(), std::vector<int>{300});
}

TEST_F(RoomSpells, TheRoomIsTheCastersOwnEvenWhereRectanglesOverlap) {
    // Column 21 belongs to room 5 alone. Monster 101 in column 17 lies inside room 5's rectangle
    // too, but counts for room 0 and must stay unhurt.
    placeUnit(0, 21, 12, 3, 1);  // room 5
    seedRandom(5);
    cast(5);
    // The spell does at least 2 points of damage, so even the weakest roll falls below 499.
    EXPECT_LT(hpOf(104), 500 - 1);
    for (int untouched : {100, 101, 102, 103, 105}) EXPECT_FLOAT_EQ(hpOf(untouched), 500) << untouched;
}

// randomBelow(8) gives 0 to 7, so the added two makes each die count from 1: the damage runs from
// 2 to 16. Both dice are drawn for one monster before the next one's turn.
TEST_F(RoomSpells, LightningsRollTwoEightSidedDicePlusTwoPerMonster) {
    seedRandom(1234);
    std::vector<float> hp;
    for (int i = 0; i < 3; ++i) {
        const int first = randomBelow(8);
        const int second = randomBelow(8);
        hp.push_back(500 - static_cast<float>(first + second + 2));
    }
    const uint32_t expected = randomState;
    seedRandom(1234);
    cast(5);
    EXPECT_FLOAT_EQ(hpOf(100), hp[0]);
    EXPECT_FLOAT_EQ(hpOf(101), hp[1]);
    EXPECT_FLOAT_EQ(hpOf(102), hp[2]);
    EXPECT_EQ(randomState, expected);
    EXPECT_FLOAT_EQ(hpOf(1), 7);
    EXPECT_FLOAT_EQ(units[0].sp, 94);
    EXPECT_EQ(sounds(), std::vector<std::string>{gameDataPath("sound/lightning.wav")});
    EXPECT_EQ(pauses(), std::vector<int>{300});
}

// Exactly 6 points at level 3 is enough. Level 2 fails even with 100 points, and 5.5 points fail
// even at level 9; a refusal costs nothing and makes neither sound nor pause.
TEST_F(RoomSpells, LightningsNeedSixSpellPointsAndLevelThree) {
    struct Case {
        int xpLevel;
        float sp;
        bool casts;
    };
    const Case cases[] = {{3, 6, true}, {2, 100, false}, {9, 5.5f, false}};
    for (const Case& c : cases) {
        units[0].xpLevel = static_cast<uint8_t>(c.xpLevel);
        units[0].sp = c.sp;
        units[100].hp = 500;
        headlessClearEvents();
        cast(5);
        EXPECT_EQ(units[100].hp < 500, c.casts) << c.xpLevel << " " << c.sp;
        EXPECT_FLOAT_EQ(units[0].sp, c.casts ? c.sp - 6 : c.sp) << c.xpLevel << " " << c.sp;
        EXPECT_EQ(sounds().size(), c.casts ? 1u : 0u) << c.xpLevel << " " << c.sp;
        EXPECT_EQ(pauses().size(), c.casts ? 1u : 0u) << c.xpLevel << " " << c.sp;
    }
}

// The price is taken whether or not there is anyone to hit: 100 - 1 - 6 = 93.
TEST_F(RoomSpells, OutsideEveryRoomTheSpellStillCostsAndSounds) {
    placeUnit(0, 40, 40, 3, 1);
    cast(2);
    cast(5);
    for (int monster = 100; monster <= 105; ++monster) EXPECT_FLOAT_EQ(hpOf(monster), 500) << monster;
    EXPECT_FLOAT_EQ(units[0].sp, 93);
    EXPECT_EQ(sounds(), (std::vector<std::string>{gameDataPath("sound/fireball.wav"),
                                                  gameDataPath("sound/lightning.wav")}));
    EXPECT_EQ(pauses(), (std::vector<int>{300, 300}));
}

// The key stays down between frames and needs no new press. 2.5 falls to 1.5 and then 0.5, which
// no longer pays for a cast, so the last three frames pass without sound or pause.
TEST_F(RoomSpells, HeldSpaceCastsOncePerFrameUntilTheSpellPointsRunOut) {
    units[0].sp = 2.5f;
    game.selectedSpell = 2;
    headlessSetKey(vkSpace, true);
    for (int i = 0; i < 5; ++i) runFrame();
    EXPECT_FLOAT_EQ(units[0].sp, 0.5f);
    EXPECT_EQ(sounds().size(), 2u);
    EXPECT_EQ(pauses(), (std::vector<int>{300, 300}));
}

class Passwall : public Casting {
protected:
    void SetUp() override {
        Casting::SetUp();
        // Moves the view so that the cells around the caster at (20, 20) lie within the window,
        // where the pointer can reach them.
        game.viewX = 10;
        game.viewY = 10;
    }
};

// Steps are summed over both axes: (21, 21) is 1 + 1 = 2 and is dug, while (23, 20) and (21, 22)
// are both 3 and stay. Digging costs 10 points; a wall out of reach costs nothing.
TEST_F(Passwall, TurnsAWallLessThanThreeStepsAwayIntoFloor) {
    struct Case {
        int x, y;
        bool digs;
    };
    const Case cases[] = {{22, 20, true}, {21, 21, true}, {20, 19, true}, {23, 20, false}, {21, 22, false}};
    for (const Case& c : cases) {
        cell(c.x, c.y, 3) = codeWall;
        units[0].sp = 50;
        headlessClearEvents();
        pointAt(c.x, c.y);
        cast(3);
        EXPECT_EQ(cell(c.x, c.y, 3), c.digs ? codeFloor : codeWall) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(units[0].sp, c.digs ? 40 : 50) << c.x << "," << c.y;
        EXPECT_EQ(pauses(), c.digs ? std::vector<int>{1000} : std::vector<int>{}) << c.x << "," << c.y;
    }
}

TEST_F(Passwall, RefusesWithoutTenPointsOffTheCastersLevelOrOnAnythingButWall) {
    cell(21, 20, 3) = codeWall;
    pointAt(21, 20);
    units[0].sp = 9.5f;
    cast(3);
    EXPECT_EQ(cell(21, 20, 3), codeWall);

    units[0].sp = 50;
    // The view now shows level 4 while the caster stands on level 3, so the wall under the pointer
    // is near in x and y but must stay.
    game.viewLevel = 4;
    cell(21, 20, 4) = codeWall;
    cast(3);
    EXPECT_EQ(cell(21, 20, 4), codeWall);

    game.viewLevel = 3;
    for (uint8_t code : {codeVoid, codeFloor, codeDoor}) {
        cell(21, 20, 3) = code;
        cast(3);
        EXPECT_EQ(cell(21, 20, 3), code) << int{code};
    }
    EXPECT_FLOAT_EQ(units[0].sp, 50);
    EXPECT_TRUE(pauses().empty());
}

TEST_F(Passwall, APointerOffTheWindowAimsAtNoCell) {
    // Off the window the pointer reads as -1, -1; dividing that down would
    // land on the view's corner cell, right beside the caster.
    game.viewX = 19;
    game.viewY = 20;
    cell(19, 20, 3) = codeWall;
    headlessPointerOutside();
    cast(3);
    EXPECT_EQ(cell(19, 20, 3), codeWall);
    EXPECT_FLOAT_EQ(units[0].sp, 100);
}

class Teleport : public Casting {
protected:
    // The caster starts three levels away from the level shown and has just the experience level
    // that level 5 asks for. The view is set before the pointer, because pointAt works out its
    // position from the view.
    void SetUp() override {
        Casting::SetUp();
        placeUnit(0, 10, 10, 2, 1);
        units[0].xpLevel = 5;
        game.viewLevel = 5;
        game.viewX = 20;
        game.viewY = 30;
        cell(25, 34, 5) = codeFloor;
        pointAt(25, 34);
    }
};

// From level 2 to level 5 costs 3 x 12 = 36. The view moves to put the caster 10 columns and 7
// rows from its corner: 25 - 10 = 15 and 34 - 7 = 27. A jump within the level is charged as one
// level.
TEST_F(Teleport, CarriesTheCasterToThePointedCellForTwelvePointsPerLevel) {
    cast(6);
    EXPECT_EQ(units[0].x, 25);
    EXPECT_EQ(units[0].y, 34);
    EXPECT_EQ(units[0].level, 5);
    EXPECT_FLOAT_EQ(units[0].sp, 100 - 36);
    EXPECT_EQ(game.viewX, 15);
    EXPECT_EQ(game.viewY, 27);
    EXPECT_EQ(game.viewLevel, 5);
    EXPECT_EQ(pauses(), std::vector<int>{1000});

    // On the same level it costs 12.
    game.viewX = 20;
    game.viewY = 30;
    cell(21, 31, 5) = codeFloor;
    pointAt(21, 31);
    cast(6);
    EXPECT_EQ(units[0].x, 21);
    EXPECT_FLOAT_EQ(units[0].sp, 100 - 36 - 12);
}

// Only the wall code bars the way; neither rock nor a unit already on the cell does, so two units
// may share a cell afterwards.
TEST_F(Teleport, LandsOnAnyCellButWallEvenRockOrAnotherUnit) {
    cell(25, 34, 5) = codeVoid;
    placeMonster(100, 25, 34, 5, 10);
    cast(6);
    EXPECT_EQ(units[0].x, 25);
    EXPECT_EQ(units[0].level, 5);
}

TEST_F(Teleport, Refusals) {
    struct Case {
        const char* why;
        int xpLevel, casterLevel, shownLevel;
        float sp;
        uint8_t code;
    };
    // Each row breaks one rule. The caster's experience level must reach the level shown and be at
    // least 4, which is why 3 fails even for level 1. The last two rows are just short of the
    // prices 36 and 12.
    const Case cases[] = {
        {"below the shown level", 4, 2, 5, 100, codeFloor},
        {"below level 4", 3, 1, 1, 100, codeFloor},
        {"the surface", 9, 2, 0, 100, codeFloor},
        {"a wall", 5, 2, 5, 100, codeWall},
        {"too few points", 5, 2, 5, 35.9f, codeFloor},
        {"too few points, same level", 5, 5, 5, 11.5f, codeFloor},
    };
    for (const Case& c : cases) {
        // Puts the caster back for each case, so that one wrongly carried off doesn't spoil the
        // cases after it.
        placeUnit(0, 10, 10, c.casterLevel, 1);
        units[0].xpLevel = static_cast<uint8_t>(c.xpLevel);
        units[0].sp = c.sp;
        game.viewLevel = c.shownLevel;
        cell(25, 34, c.shownLevel) = c.code;
        headlessClearEvents();
        cast(6);
        EXPECT_EQ(units[0].x, 10) << c.why;
        EXPECT_EQ(units[0].level, c.casterLevel) << c.why;
        EXPECT_FLOAT_EQ(units[0].sp, c.sp) << c.why;
        EXPECT_EQ(game.viewX, 20) << c.why;
        EXPECT_TRUE(pauses().empty()) << c.why;
    }
}

TEST_F(Teleport, NeedsTheCellUnderThePointerOnTheMap) {
    headlessPointerOutside();
    cast(6);
    EXPECT_EQ(units[0].level, 2);
    // Beyond the right edge of the map.
    game.viewX = 50;
    // Column 300 / 16 = 18 of the window is cell 50 + 18 = 68 of the map.
    headlessSetPointer(300, 40);
    cast(6);
    EXPECT_EQ(units[0].level, 2);
    EXPECT_FLOAT_EQ(units[0].sp, 100);
}

// The spell centres the view without regard to the map's edges: 2 - 10 = -8 and 62 - 7 = 55. The
// frame that casts leaves it so, as inGame isn't set yet; the next one, run as a game in play,
// brings it back to 0 and 49.
TEST_F(Teleport, TheNextGameFrameBringsTheViewBackOntoTheMap) {
    game.viewX = 0;
    game.viewY = 49;
    cell(2, 62, 5) = codeFloor;
    pointAt(2, 62);
    cast(6);
    EXPECT_EQ(game.viewX, -8);
    EXPECT_EQ(game.viewY, 55);
    game.inGame = 1;
    runFrame();
    EXPECT_EQ(game.viewX, 0);
    EXPECT_EQ(game.viewY, 49);
}

TEST_F(RoomSpells, AKillIsRewardedAndHandledBeforeTheNextMonsterIsHit) {
    // One hit point against at least 2 points of damage, so the kill is certain whatever the dice
    // show.
    placeMonster(100, 13, 13, 3, 1);
    units[100].xpValue = 20;
    units[100].goldValue = 10;
    units[100].homeX = 40;
    units[100].homeY = 41;
    units[100].homeLevel = 3;
    cell(40, 41, 3) = codeFloor;
    units[0].xp = 0;
    units[0].gold = 5;

    // Replays the order of the draws: two dice for row 100, its gold, its possible return, then
    // two dice for row 101. If the spell hit all its monsters first and handed out rewards
    // afterwards, the damage to row 101 would come from other draws.
    seedRandom(99);
    randomBelow(8);
    randomBelow(8);
    const int goldDraw = randomBelow(10);
    randomBelow(3);  // a monster that will not come back still draws
    const int first = randomBelow(8);
    const int second = randomBelow(8);
    seedRandom(99);
    cast(5);

    EXPECT_EQ(units[0].xp, 20);
    // The purse of 5 gains the monster's 10 and a draw of 1 to 10.
    EXPECT_FLOAT_EQ(units[0].gold, static_cast<float>(10 + 5 + goldDraw + 1));
    EXPECT_EQ(units[100].x, 40);
    EXPECT_EQ(units[100].y, 41);
    EXPECT_EQ(units[100].active, 0);
    EXPECT_FLOAT_EQ(units[100].hp, 0.5f);
    EXPECT_FLOAT_EQ(units[101].hp, 500 - static_cast<float>(first + second + 2));
}
