// Blows, deaths and rewards.
#include "rules/combat.h"

#include <cstdint>
#include <limits>

#include "base/bounds.h"
#include "rules/catalogue.h"
#include "rules/combat_values.h"
#include "test_combat_support.h"

using Combat = ArenaTest;

// Each draw is reduced by remainder to its score times 100 and read as hundredths. In the first
// case 41 mod 30 gives 0.11 and 18467 mod 5 gives 0.02, so the blow is 0.09; in the last, 6654 mod
// 1800 gives 12.54 and 26038 mod 5 gives 0.03. A defence draw above the attack draw makes a blow
// of 0, not a healing one.
TEST_F(Combat, StrikeDrawsAttackThenDefenceAndTakesTheDifference) {
    // A party member with nothing equipped has W 0.3 and A 0.05 (divisors 30
    // and 5), a monster of attack 18 W 18 (divisor 1800); the two draws are
    // those of the seed.
    struct Case {
        const char* name;
        int attackerKind, attack;
        uint32_t seed;
        float damage;
    } cases[] = {
        {"bare hands, draws 41 and 18467: 0.11 - 0.02", 1, 0, 1, 0.09f},
        {"bare hands, draws 61 and 17422: 0.01 - 0.02 is raised to 0", 1, 0, 7, 0.0f},
        {"bare hands, draws 329 and 14055: the largest blow, 0.29 - 0", 1, 0, 89, 0.29f},
        {"attack 18, draws 41 and 18467: 0.41 - 0.02", 170, 18, 1, 0.39f},
        {"attack 18, draws 6654 and 26038: 12.54 - 0.03", 170, 18, 2026, 12.51f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        monster(100, 10, 10).kind = static_cast<uint16_t>(c.attackerKind);
        units[100].attack = c.attack;
        partyMember(0, 11, 10).hp = 1000.0f;
        seedRandom(c.seed);
        strike(100, 0);
        EXPECT_NEAR(1000.0f - units[0].hp, c.damage, 1e-3f);
        EXPECT_EQ(randomState, stateAfterDraws(c.seed, 2)) << "two draws, no more";
    }
}

// The limits are the largest remainders read as hundredths, with a defence draw of 0: 29 of a
// divisor of 30 gives 0.29, and 1799 of 1800 gives 17.99.
TEST_F(Combat, BlowsStayWithinTheWeaponScore) {
    struct Case {
        const char* name;
        int attackerKind, attack;
        float maxDamage;
    } cases[] = {
        {"bare hands against no armour", 1, 0, 0.29f},
        {"a strong monster against no armour", 170, 18, 17.99f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        monster(100, 10, 10).kind = static_cast<uint16_t>(c.attackerKind);
        units[100].attack = c.attack;
        partyMember(0, 11, 10).hp = 1000.0f;
        for (uint32_t seed = 1; seed <= 3000; ++seed) {
            seedRandom(seed);
            strike(100, 0);
            const float damage = 1000.0f - units[0].hp;
            ASSERT_EQ(randomState, stateAfterDraws(seed, 2)) << seed;
            ASSERT_GE(damage, 0.0f) << seed;
            ASSERT_LE(damage, c.maxDamage + 2e-3f) << seed;
            units[0].hp = 1000.0f;
        }
    }
}

// Both sides have so few hit points that one blow each fells them, so a single exchange runs both
// rewards and both deaths. The seven draws pin the order: two blows of two draws, the monster's
// gold, the hero's gold, then the monster's return. The hero's own death falls between the two
// rewards.
TEST_F(Combat, ExchangeWhereBothFallRewardsAndHandlesBoth) {
    Unit& hero = partyMember(0, 10, 10);
    hero.restX = 5;
    hero.restY = 6;
    hero.hp = 0.001f;
    hero.xp = 250;
    hero.gold = 100.0f;
    hero.engaged = 1;
    hero.target = 100;
    hero.action = 1;
    Unit& foe = monster(100, 11, 11);
    foe.hp = 0.001f;
    foe.engaged = 1;
    foe.target = 0;
    // A bystander fighting the same monster is let go as well.
    Unit& other = partyMember(1, 12, 11);
    other.engaged = 1;
    other.target = 100;
    other.action = 1;
    game.frameCounter = 61;
    // Seed 15 draws 87, 5105 (the hero's blow: 0.27 - 0.05, A of 1), 27056,
    // 2938 (the monster's: 0.56 - 0.03), 32501 (the monster's gold: mod 30
    // is 11), 5162 (the hero's gold: mod 3 is 2), 22284 (the monster's return).
    seedRandom(15);
    exchangeBlows(0, 100);

    EXPECT_EQ(randomState, stateAfterDraws(15, 7));
    EXPECT_EQ(hero.lastFightFrame, 61);
    EXPECT_EQ(foe.lastFightFrame, 61);
    // The monster was paid from the hero's values, the hero (after losing a
    // tenth of its gold to death) from the monster's.
    EXPECT_EQ(foe.xp, 20);
    EXPECT_FLOAT_EQ(foe.gold, 30.0f + 11.0f + 1.0f);
    EXPECT_EQ(hero.xp, 248 + 6);
    // Gold of 100 falls to 90 first; the reward is then the monster's gold value of 3, plus the
    // draw 5162 mod 3 = 2, plus 1. Paying before the loss would tax the reward as well and give
    // 95.4.
    EXPECT_FLOAT_EQ(hero.gold, (3.0f + 90.0f) + 2.0f + 1.0f);
    EXPECT_EQ(hero.x, 5);
    EXPECT_EQ(hero.y, 6);
    EXPECT_FLOAT_EQ(hero.hp, 6.0f);
    // The last draw, 22284 mod 3 = 0, would have let the monster return, so it is the floor code
    // at its home that keeps it inactive here.
    EXPECT_EQ(foe.active, 0) << "a floor home keeps no monster";
    for (const Unit* u : {&hero, &foe, &other}) {
        EXPECT_EQ(u->engaged, 0);
        EXPECT_EQ(u->action, 0);
    }
}

TEST_F(Combat, TargetStrikesBackEvenWhenFelled) {
    partyMember(0, 10, 10).hp = 1000.0f;
    Unit& foe = monster(100, 11, 10);
    foe.hp = -5.0f;
    // Seed 9: the foe's blow is the second pair of draws, 18175 and 22398:
    // 1.75 (W 2) - 0.03.
    seedRandom(9);
    exchangeBlows(0, 100);
    EXPECT_NEAR(units[0].hp, 1000.0f - 1.72f, 1e-3f);
    EXPECT_EQ(foe.active, 0);
    EXPECT_FLOAT_EQ(foe.hp, 2.0f);
}

// Experience falls by a hundredth in whole points and gold by a tenth: 99 loses 0 and 250 loses 2,
// while 55 gold becomes 49.5. The unit stays active and stands at its rest cell and rest level
// with half its maximum hit points.
TEST_F(Combat, FallenPartyMemberReturnsToItsRestCell) {
    struct Case {
        int xp;
        float gold;
        int xpAfter;
        float goldAfter;
    } cases[] = {{99, 10.0f, 99, 9.0f}, {250, 55.0f, 248, 49.5f}, {0, 0.0f, 0, 0.0f}};
    for (const Case& c : cases) {
        Unit& u = partyMember(3, 20, 20, 2);
        u.restX = 7;
        u.restY = 8;
        u.restLevel = 1;
        u.maxHp = 13.0f;
        u.hp = -0.5f;
        u.xp = c.xp;
        u.gold = c.gold;
        u.engaged = 1;
        u.target = 100;
        u.action = 1;
        const uint32_t state = randomState;
        handleDeath(3);
        EXPECT_EQ(randomState, state) << "a party member's death draws nothing";
        EXPECT_EQ(u.x, 7);
        EXPECT_EQ(u.y, 8);
        EXPECT_EQ(u.level, 1);
        EXPECT_FLOAT_EQ(u.hp, 6.5f);
        EXPECT_EQ(u.xp, c.xpAfter);
        EXPECT_FLOAT_EQ(u.gold, c.goldAfter);
        EXPECT_EQ(u.active, 1);
        // Its own engagement stays; only its foes are released.
        EXPECT_EQ(u.engaged, 1);
        EXPECT_EQ(u.target, 100);
        EXPECT_EQ(u.action, 1);
    }
}

TEST_F(Combat, KilledMonsterComesBackOnlyFromASourceOrSpawnAndOnlyTwoTimesInThree) {
    struct Case {
        uint8_t homeCode;
        bool canReturn;
    } cases[] = {{codeFloor, false}, {codeFountain, false}, {codeSource, true}, {codeSpawn, true}};
    for (const Case& c : cases) {
        int returned = 0;
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            Unit& m = monster(150, 20, 21, 2);
            m.homeX = 30;
            m.homeY = 31;
            m.homeLevel = 1;
            m.maxHp = 9.0f;
            m.hp = 0.0f;
            terrain[cellIndex(1, 30, 31)] = c.homeCode;
            seedRandom(seed);
            // A separate replay of the same seed predicts the draw without touching the generator.
            // Remainders 0 and 2 let the monster return and 1 does not, which is the two times in
            // three.
            const bool drawKeeps = DrawReplay(seed).below(3) != 1;
            handleDeath(150);
            ASSERT_EQ(randomState, stateAfterDraws(seed, 1)) << "one draw, whatever the home";
            EXPECT_EQ(m.active, c.canReturn && drawKeeps ? 1 : 0) << int(c.homeCode) << " seed " << seed;
            // The move home and the half hit points apply to a monster that stays gone as well.
            EXPECT_EQ(m.x, 30);
            EXPECT_EQ(m.y, 31);
            EXPECT_EQ(m.level, 1);
            EXPECT_FLOAT_EQ(m.hp, 4.5f);
            returned += m.active;
        }
        if (c.canReturn) {
            EXPECT_GT(returned, 0);
        }
    }
}

TEST_F(Combat, DeathReleasesEveryoneEngagedWithTheDeadAndNoOneElse) {
    monster(200, 10, 10).hp = 0.0f;
    // The released fighters sit at indices from 0 to 3599, so a search limited to the first
    // hundred units would miss the last one.
    struct Fighter {
        int index;
        int target;
        uint8_t engaged;
        bool released;
    } fighters[] = {{0, 200, 1, true}, {99, 200, 1, true}, {3599, 200, 1, true},
                    {5, 200, 0, false}, {6, 201, 1, false}};
    for (const Fighter& f : fighters) {
        units[f.index].target = static_cast<int16_t>(f.target);
        units[f.index].engaged = f.engaged;
        units[f.index].action = 1;
    }
    handleDeath(200);
    for (const Fighter& f : fighters) {
        EXPECT_EQ(units[f.index].engaged, f.released ? 0 : f.engaged) << f.index;
        // For unit 5, which names the dead as target without being engaged, the engaged flag is 0
        // either way; its untouched action is what shows it was left alone.
        EXPECT_EQ(units[f.index].action, f.released ? 0 : 1) << f.index;
    }
}

// The pay is the gold value, plus a draw below it, plus 1. With a value of 1 the draw can only be
// 0, so 1 + 0 + 1 = 2 holds whatever the seed, and none is set for the rat.
TEST_F(Combat, RewardPaysExperienceAndGoldFromTheKilledUnitsValues) {
    Unit& killer = partyMember(0, 10, 10);
    killer.xp = 7;
    killer.gold = 2.5f;
    Unit& rat = monster(100, 11, 10);
    rat.xpValue = 4;
    rat.goldValue = 1;
    rewardKiller(0, 100);
    EXPECT_EQ(killer.xp, 11);
    EXPECT_FLOAT_EQ(killer.gold, 4.5f) << "gold value 1 pays exactly 2";

    Unit& lord = monster(101, 12, 10);
    lord.xpValue = 3000;
    lord.goldValue = 3000;
    seedRandom(77);
    const int draw = DrawReplay(77).below(3000);
    rewardKiller(0, 101);
    EXPECT_EQ(killer.xp, 3011);
    EXPECT_FLOAT_EQ(killer.gold, (3000.0f + 4.5f) + static_cast<float>(draw) + 1.0f);
}

TEST_F(Combat, WorthlessRecordFromADamagedFileStillDrawsButDoesNotDivideByZero) {
    Unit& killer = partyMember(0, 10, 10);
    // A gold value of 0 would be the divisor of the draw. The draw must still be spent to keep the
    // sequence in step, and the pay is 0 + 0 + 1.
    monster(100, 11, 10).goldValue = 0;
    seedRandom(5);
    rewardKiller(0, 100);
    EXPECT_EQ(randomState, stateAfterDraws(5, 1));
    EXPECT_FLOAT_EQ(killer.gold, 1.0f);
}

// Values no world the game makes holds, but code must not turn into undefined
// behaviour: scores past the int range, NaN, experience at the top.
TEST_F(Combat, ScoresBeyondAnyIntAndExperienceAtTheTopStayDefined) {
    const float scores[] = {1.0e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (float score : scores) {
        SCOPED_TRACE(score);
        partyMember(0, 10, 10);
        Item& weapon = items[inventorySlot(0, 0)];
        weapon.picture = 600;
        weapon.itemType = 1;
        weapon.equipped = 1;
        // Such a score times 100 fits no int, and converting it would be undefined in C++; the
        // draw, at most 32767, then counts undivided as up to 327.67.
        weapon.weaponValue = score;
        monster(100, 11, 10).hp = 1000.0f;
        seedRandom(3);
        strike(0, 100);
        // The whole draw counts, below 327.68; never a NaN or a wrapped divisor.
        EXPECT_GT(units[100].hp, 1000.0f - 327.68f);
        EXPECT_LE(units[100].hp, 1000.0f);
    }
    // Three points below the cap, so the reward would pass it and has to stop at largestCount
    // instead of overflowing.
    partyMember(0, 10, 10).xp = largestCount - 3;
    monster(100, 11, 10);
    rewardKiller(0, 100);
    EXPECT_EQ(units[0].xp, largestCount);
    items[inventorySlot(0, 0)].templateId = INT32_MIN;
    EXPECT_STREQ(itemName(inventorySlot(0, 0)), "");
}
