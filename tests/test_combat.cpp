// Blows, deaths and rewards.
#include "rules/combat.h"

#include <cstdint>
#include <limits>

#include "rules/catalogue.h"
#include "rules/combat_values.h"
#include "test_combat_support.h"

using Combat = ArenaTest;

namespace {
// The damage strike must do after the two draws of the replay.
float expectedDamage(DrawReplay& replay, int attacker, int defender) {
    const int attackDraw = replay.next();
    const int defenceDraw = replay.next();
    const float attackPart = static_cast<float>(attackDraw % static_cast<int>(weaponScore(attacker) * 100.0f)) / 100.0f;
    const float defencePart =
        static_cast<float>(defenceDraw % static_cast<int>(armourScore(defender) * 100.0f)) / 100.0f;
    return attackPart > defencePart ? attackPart - defencePart : 0.0f;
}
}  // namespace

TEST_F(Combat, StrikeDrawsAttackThenDefenceAndTakesTheDifference) {
    struct Case {
        const char* name;
        int attackerKind;
        int attack;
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
        float largest = 0.0f;
        for (uint32_t seed = 1; seed <= 3000; ++seed) {
            seedRandom(seed);
            DrawReplay replay(seed);
            const float before = units[0].hp;
            strike(100, 0);
            const float damage = before - units[0].hp;
            ASSERT_EQ(units[0].hp, before - expectedDamage(replay, 100, 0)) << seed;
            ASSERT_EQ(randomState, replay.state) << "two draws, no more";
            ASSERT_GE(damage, 0.0f);
            ASSERT_LE(damage, c.maxDamage + 2e-3f);
            if (damage > largest) largest = damage;
            units[0].hp = 1000.0f;
        }
        // The minimum W of 0.3 keeps the divisor at 30: 0.29 is reached.
        if (c.attack == 0) {
            EXPECT_NEAR(largest, 0.29f, 1e-3f);
        }
    }
}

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
    // A seed on which both blows do damage.
    uint32_t seed = 1;
    for (;; ++seed) {
        DrawReplay replay(seed);
        const float first = expectedDamage(replay, 0, 100);
        if (first > 0.0f && expectedDamage(replay, 100, 0) > 0.0f) break;
    }

    seedRandom(seed);
    DrawReplay replay(seed);
    replay.next();
    replay.next();
    replay.next();
    replay.next();
    const int monsterGoldDraw = replay.below(hero.goldValue);
    const int heroGoldDraw = replay.below(foe.goldValue);
    replay.next();  // the monster's return
    exchangeBlows(0, 100);

    EXPECT_EQ(randomState, replay.state);
    EXPECT_EQ(hero.lastFightFrame, 61);
    EXPECT_EQ(foe.lastFightFrame, 61);
    // The monster was paid from the hero's values, the hero (after losing a
    // tenth of its gold to death) from the monster's.
    EXPECT_EQ(foe.xp, 20);
    EXPECT_FLOAT_EQ(foe.gold, 30.0f + static_cast<float>(monsterGoldDraw) + 1.0f);
    EXPECT_EQ(hero.xp, 248 + 6);
    EXPECT_FLOAT_EQ(hero.gold, (3.0f + 90.0f) + static_cast<float>(heroGoldDraw) + 1.0f);
    EXPECT_EQ(hero.x, 5);
    EXPECT_EQ(hero.y, 6);
    EXPECT_FLOAT_EQ(hero.hp, 6.0f);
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
    seedRandom(9);
    DrawReplay replay(9);
    expectedDamage(replay, 0, 100);
    const float back = expectedDamage(replay, 100, 0);
    exchangeBlows(0, 100);
    EXPECT_FLOAT_EQ(units[0].hp, 1000.0f - back);
    EXPECT_EQ(foe.active, 0);
    EXPECT_FLOAT_EQ(foe.hp, 2.0f);
}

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
            const bool drawKeeps = DrawReplay(seed).below(3) != 1;
            handleDeath(150);
            ASSERT_EQ(randomState, DrawReplay(seed).state * 214013u + 2531011u) << "one draw, whatever the home";
            EXPECT_EQ(m.active, c.canReturn && drawKeeps ? 1 : 0) << int(c.homeCode) << " seed " << seed;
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
        EXPECT_EQ(units[f.index].action, f.released ? 0 : 1) << f.index;
    }
}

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
    monster(100, 11, 10).goldValue = 0;
    seedRandom(5);
    rewardKiller(0, 100);
    EXPECT_EQ(randomState, DrawReplay(5).state * 214013u + 2531011u);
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
        weapon.weaponValue = score;
        monster(100, 11, 10).hp = 1000.0f;
        seedRandom(3);
        strike(0, 100);
        // The whole draw counts, below 327.68; never a NaN or a wrapped divisor.
        EXPECT_GT(units[100].hp, 1000.0f - 327.68f);
        EXPECT_LE(units[100].hp, 1000.0f);
    }
    partyMember(0, 10, 10).xp = INT32_MAX - 3;
    monster(100, 11, 10);
    rewardKiller(0, 100);
    EXPECT_EQ(units[0].xp, INT32_MAX);
    items[inventorySlot(0, 0)].templateId = INT32_MIN;
    EXPECT_STREQ(itemName(inventorySlot(0, 0)), "");
}
