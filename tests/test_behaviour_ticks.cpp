// Whole game frames: the party left to itself finds, pursues and kills.
#include <cstdlib>

#include "core/main_loop.h"
#include "core/new_game.h"
#include "test_combat_support.h"

namespace {
// Plays through the main loop instead of calling single passes. The game is marked as running with
// the title menu closed, so frames advance the world.
class BehaviourTicks : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        game.inGame = 1;
        settings.menuSelection = 0;
        game.selectedUnit = 0;
        game.viewLevel = 1;
    }
};
}  // namespace

TEST_F(BehaviourTicks, MemberNextToItsFoeFightsUntilTheFoeFalls) {
    Unit& hero = partyMember(0, 10, 10);
    hero.hp = hero.maxHp = 40.0f;
    // Engaged by hand, so the fight starts without the seeking pass and its wait.
    hero.engaged = 1;
    hero.target = 100;
    hero.lastOrderFrame = 0;
    Unit& rat = monster(100, 11, 10);
    rat.hp = rat.maxHp = 1.5f;
    rat.attack = 1;
    rat.defence = 0;
    seedRandom(2026);
    game.frameCounter = 0;
    int ticks = 0;
    // The tick limit turns a fight that doesn't end into a failure instead of a hang.
    while (rat.active == 1 && ticks < 200) {
        // Behaviour runs once in 30 frames, on those that leave 1 when divided by 30, so each
        // batch holds exactly one tick.
        runFrames(30);
        ++ticks;
    }
    ASSERT_EQ(rat.active, 0) << "a floor home keeps no monster";
    EXPECT_GT(ticks, 1) << "a rat of 1.5 hit points takes more than one exchange";
    EXPECT_EQ(hero.xp, 6);
    EXPECT_GE(hero.gold, 4.0f);
    EXPECT_LE(hero.gold, 6.0f);
    EXPECT_EQ(hero.engaged, 0);
    EXPECT_EQ(hero.lastFightFrame % 30, 1) << "blows fall on behaviour ticks";
}

TEST_F(BehaviourTicks, IdleMemberSeeksPursuesAndKillsAMonster) {
    Unit& hero = partyMember(0, 10, 10);
    hero.hp = hero.maxHp = 60.0f;
    Unit& rat = monster(100, 16, 13);
    rat.hp = rat.maxHp = 1.0f;
    rat.attack = 1;
    rat.defence = 0;
    seedRandom(99);
    game.frameCounter = 0;
    // The wait after an order must be longer than 500 frames, and frame 500 is still within it.
    runFrames(500);
    EXPECT_EQ(hero.engaged, 0) << "no one acts on its own in the first 500 frames";
    EXPECT_EQ(hero.x, 10);
    int ticks = 0;
    while (rat.active == 1 && ticks < 300) {
        runFrames(30);
        ++ticks;
    }
    ASSERT_EQ(rat.active, 0);
    EXPECT_EQ(hero.xp, 6);
    // Two steps allow for a last blow struck across a corner.
    EXPECT_LE(std::abs(hero.x - 16) + std::abs(hero.y - 13), 2) << "it went to the rat";
}

TEST_F(BehaviourTicks, GeneratedWorldLeftToItselfKeepsItsUnitsSound) {
    // A new game starts from a cleared world, as from the title menu.
    resetWorld();
    newGame(4242);
    game.viewLevel = 1;
    // 120 batches of 30 frames make 3600 frames. The limits are checked after each batch, so a
    // failure names the tick at which a unit first broke them.
    for (int tick = 0; tick < 120; ++tick) {
        runFrames(30);
        for (int i = 0; i < unitCapacity; ++i) {
            const Unit& u = units[i];
            if (u.active != 1) continue;
            ASSERT_GT(u.hp, 0.0f) << "unit " << i << " on tick " << tick;
            ASSERT_LE(u.hp, u.maxHp) << i;
            ASSERT_LE(u.sp, u.maxSp) << i;
            ASSERT_LT(u.x, mapSize) << i;
            ASSERT_LT(u.y, mapSize) << i;
            ASSERT_LT(u.level, levelCount) << i;
            // A target means something only while the unit is engaged, so an idle unit's leftover
            // value isn't checked.
            if (u.engaged) {
                ASSERT_NE(u.target, i);
            }
        }
    }
    int fought = 0;
    // Looks at rows 0 to 6 only; a frame stamp above zero is the trace a fight leaves.
    for (int i = 0; i < 7; ++i) fought += units[i].lastFightFrame > 0;
    EXPECT_GT(fought, 0) << "in two minutes of play someone found a fight";
}
