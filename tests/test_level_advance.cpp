/*
 * Checks how units turn experience points into levels, both through whole frames and by calling
 * advanceLevels directly. The frame tests set game.frameCounter to 0, which makes the next
 * runFrame a pass; the following pass comes on frame 31. The direct tests skip that timing and
 * look at the dice and the top level. Pauses and sounds are read from the shared headless event
 * list, so a test that counts them pass by pass has to clear it each time.
 */
#include "base/random.h"
#include "core/level_advance.h"
#include "rules/kinds.h"
#include "test_map_view_support.h"

namespace {
// Compares the full path, so another sound played in the same frames is not counted.
int levelSounds() {
    int n = 0;
    for (const HeadlessEvent& event : headlessEvents())
        if (event.kind == HeadlessEvent::sound && event.text == gameDataPath("sound/level.wav")) ++n;
    return n;
}
}  // namespace

// Units here are left inactive: levels rise whatever the state, and nothing
// else of the frame touches an inactive row.
using LevelAdvance = ViewTest;

TEST_F(LevelAdvance, ThresholdIsReachedOnTheNextPassOnly) {
    units[150].xp = 31;
    units[151].xp = 32;
    game.frameCounter = 0;
    runFrame();  // frame 1: a pass
    EXPECT_EQ(units[150].xpLevel, 0);
    EXPECT_EQ(units[151].xpLevel, 1);
    units[150].xp = 32;
    // Unit 150 now has enough points, but the 29 frames without a pass leave it at level 0.
    for (int frame = 2; frame <= 30; ++frame) runFrame();
    EXPECT_EQ(units[150].xpLevel, 0);
    runFrame();  // frame 31
    EXPECT_EQ(units[150].xpLevel, 1);
    EXPECT_EQ(units[151].xpLevel, 1);
    EXPECT_EQ(pauses(), (std::vector<int>{1000, 1000}));
    EXPECT_EQ(levelSounds(), 0) << "rows from 10 on rise silently";
}

TEST_F(LevelAdvance, OneLevelPerPassWithThePauseAndTheSoundForTheFirstTenRows) {
    for (int u : {3, 9, 10, 399}) units[u].xp = 1500;
    game.frameCounter = 0;
    for (int pass = 1; pass <= 6; ++pass) {
        headlessClearEvents();
        for (int frame = 0; frame < 30; ++frame) runFrame();
        // 1500 points carry a unit to level 5 and no further, so the sixth pass changes nothing.
        const int expectedLevel = pass < 5 ? pass : 5;
        for (int u : {3, 9, 10, 399}) EXPECT_EQ(units[u].xpLevel, expectedLevel) << u << " pass " << pass;
        // Four units rise in a pass and give four pauses, but just 3 and 9 are below row 10 and
        // play the sound.
        const int risen = pass <= 5 ? 4 : 0;
        EXPECT_EQ(pauses(), std::vector<int>(static_cast<size_t>(risen), 1000)) << pass;
        EXPECT_EQ(levelSounds(), pass <= 5 ? 2 : 0) << pass;
    }
    // Each rise pauses before its sound.
    headlessClearEvents();
    units[3].xp = 2500;
    game.frameCounter = 0;
    runFrame();
    const std::vector<HeadlessEvent>& events = headlessEvents();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].kind, HeadlessEvent::pause);
    EXPECT_EQ(events[1].kind, HeadlessEvent::sound);
}

TEST_F(LevelAdvance, GainsDependOnTheLevelLeftAndLeaveCurrentPointsAlone) {
    struct Gain {
        int hpDice, hpSides, spDice, spSides;
    };
    const Gain gains[15] = {{1, 8, 2, 6}, {2, 6, 3, 4}, {2, 6, 3, 6}, {3, 4, 4, 4}, {4, 4, 4, 6},
                            {4, 4, 6, 4}, {4, 4, 6, 4}, {4, 4, 6, 4}, {4, 4, 6, 4}, {4, 4, 6, 4},
                            {4, 4, 6, 4}, {4, 4, 6, 4}, {4, 4, 6, 4}, {4, 4, 6, 4}, {4, 4, 6, 4}};
    for (int level = 0; level < 15; ++level) {
        resetWorld();
        // Two units in one pass: their rolls follow in row order.
        for (int u : {2, 250}) {
            units[u].xpLevel = static_cast<uint8_t>(level);
            // The table is indexed by the level to be reached, and holding exactly its value is
            // enough to rise.
            units[u].xp = xpTable[level + 1];
            units[u].maxHp = 20.5f;
            units[u].hp = 7;
            units[u].maxSp = 3;
            units[u].sp = 1;
        }
        seedRandom(4242 + level);
        advanceLevels();
        const uint32_t afterPass = randomState;
        // The same seed again lets the test repeat the draws: hp dice before sp dice, row 2 before
        // row 250. From level 0 the hp roll is 1d8, so maxHp ends between 21.5 and 28.5.
        seedRandom(4242 + level);
        for (int u : {2, 250}) {
            const Gain& g = gains[level];
            const int hpGain = rollDice(g.hpDice, g.hpSides);
            const int spGain = rollDice(g.spDice, g.spSides);
            EXPECT_FLOAT_EQ(units[u].maxHp, 20.5f + static_cast<float>(hpGain)) << level;
            EXPECT_FLOAT_EQ(units[u].maxSp, 3.0f + static_cast<float>(spGain)) << level;
            EXPECT_EQ(units[u].xpLevel, level + 1);
            EXPECT_FLOAT_EQ(units[u].hp, 7);
            EXPECT_FLOAT_EQ(units[u].sp, 1);
        }
        EXPECT_EQ(randomState, afterPass) << "no draws beyond the two rolls per rise";
    }
}

TEST_F(LevelAdvance, LevelFifteenIsTheTop) {
    units[4].xpLevel = 15;
    units[4].xp = 10000000;
    units[5].xpLevel = 200;  // only a damaged save holds this
    units[5].xp = 10000000;
    units[6].xpLevel = 14;
    units[6].xp = 41000;
    units[4].maxHp = 50;
    advanceLevels();
    // Unit 6 rose from 14 to 15 in the first call and must stay there in the second; the single
    // pause is that rise.
    advanceLevels();
    EXPECT_EQ(units[4].xpLevel, 15);
    EXPECT_FLOAT_EQ(units[4].maxHp, 50);
    EXPECT_EQ(units[5].xpLevel, 200);
    EXPECT_EQ(units[6].xpLevel, 15);
    EXPECT_EQ(pauses(), std::vector<int>{1000});
}
