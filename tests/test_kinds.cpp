/*
 * Checks the dice roller and the creature maker against exact numbers from a seeded generator. The
 * tests set the generator's state, call the code, then compare both the values made and the state
 * left behind, so a missing, extra or reordered draw shows even when the totals look right.
 * Creatures are made into numbered slots of the units array and read back from there, and a slot
 * made twice shows what the second making keeps or clears. Any check of an exact roll therefore
 * needs its own seeding just before the call.
 */
#include <cstring>

#include "base/random.h"
#include "random_support.h"
#include "rules/kinds.h"
#include "rules/names.h"
#include "test_support.h"

TEST(Dice, RangeBiasAndDegenerateDice) {
    seedRandom(77);
    int sum = 0;
    for (int i = 0; i < 2000; ++i) {
        const int roll = rollDice(2, 8);
        ASSERT_GE(roll, 2);
        ASSERT_LE(roll, 16);
        // The larger of two d8 rolls averages 372 / 64 = 5.8125, so two dice give 11.625. The
        // bound of 10.8 leaves room for chance yet stays far above plain dice.
        sum += roll;
    }
    // Two plain d8 average 9; the better of two rolls per die lifts it to about 11.6.
    EXPECT_GT(sum / 2000.0, 10.8);

    seedRandom(5);
    EXPECT_EQ(rollDice(0, 8), 0);
    EXPECT_EQ(randomState, 5u);  // no die, no draw
    EXPECT_EQ(rollDice(3, 0), 3);  // sides below 1 count as 1, still drawn
    seedRandom(5);
    // Three dice at two draws each make six, so a negative number of sides must still use up the
    // same draws as a valid die.
    for (int i = 0; i < 6; ++i) nextRandom();
    const uint32_t afterSix = randomState;
    seedRandom(5);
    rollDice(3, -4);
    EXPECT_EQ(randomState, afterSix);
}

TEST(Dice, EachDieIsTheBetterOfTwoConsecutiveRolls) {
    // Three six-sided dice, each the larger of two rolls r mod 6 + 1.
    struct Case {
        uint32_t seed;
        int sum;
    } cases[] = {
        {1, 17},     // draws 41 18467 | 6334 26500 | 19169 15724: rolls 6 6 | 5 5 | 6 5
        {99, 12},    // draws 361 23235 | 20319 25409 | 14190 7327: rolls 2 4 | 4 6 | 1 2
        {4242, 14},  // draws 13891 22171 | 8669 6693 | 17999 22841: rolls 2 2 | 6 4 | 6 6
    };
    for (const Case& c : cases) {
        // Seed 99 traced: 361 mod 6 + 1 = 2 and 23235 mod 6 + 1 = 4 keep 4; the next pairs keep 6
        // and 2, which makes 12.
        seedRandom(c.seed);
        EXPECT_EQ(rollDice(3, 6), c.sum) << c.seed;
        EXPECT_EQ(randomState, stateAfterDraws(c.seed, 6)) << c.seed;
    }
}

using Kinds = WorldTest;

TEST_F(Kinds, GiantRat) {
    for (uint32_t seed = 0; seed < 30; ++seed) {
        seedRandom(seed);
        makeCreature(150, 101);
        const Unit& rat = units[150];
        EXPECT_GE(rat.maxHp, 1.0f);
        EXPECT_LE(rat.maxHp, 3.0f);
        EXPECT_EQ(rat.hp, rat.maxHp);
    }
    // The slot still holds the rat of the last seed, 29. The values below do not depend on the
    // roll, so one rat is enough.
    const Unit& rat = units[150];
    EXPECT_EQ(rat.kind, 101);
    EXPECT_EQ(rat.picture, 801);
    EXPECT_EQ(rat.attack, 1);
    EXPECT_EQ(rat.defence, 1);
    EXPECT_EQ(rat.xpValue, 4);
    EXPECT_EQ(rat.goldValue, 1);
    EXPECT_EQ(rat.createdMark, 1);
    EXPECT_EQ(rat.reserved372, 0.25f);
    EXPECT_EQ(rat.maxSp, 0.0f);
    EXPECT_STREQ(unitKindName(101), "Giant Rat");
}

TEST_F(Kinds, PartyKindDrawsHpThenWordThenSpellPoints) {
    // Seed 2026: hit points 2d8 from rolls 7 7 | 2 7, the word 1d8 from 8 1,
    // spell points 3d8 from 8 3 | 5 4 | 4 4: twelve draws.
    seedRandom(2026);
    makeCreature(3, 1);
    const Unit& member = units[3];
    // Six dice at two draws each. The kept rolls add up to 7 + 7 = 14 hit points, 8 for the word
    // and 8 + 5 + 4 = 17 spell points.
    EXPECT_EQ(randomState, stateAfterDraws(2026, 12));
    EXPECT_EQ(member.maxHp, 14.0f);
    EXPECT_EQ(member.hp, member.maxHp);
    EXPECT_EQ(member.kindRoll, 8);
    EXPECT_EQ(member.kindRollCopy, 8);
    EXPECT_EQ(member.maxSp, 17.0f);
    EXPECT_EQ(member.sp, member.maxSp);
    EXPECT_EQ(member.picture, 849);
    EXPECT_EQ(member.attack, 1);
    EXPECT_EQ(member.defence, 0);
    const uint8_t attackBytes[4] = {1, 1, 1, 0}, defenceBytes[4] = {0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(member.attackBytes, attackBytes, 4));
    EXPECT_EQ(0, std::memcmp(member.defenceBytes, defenceBytes, 4));
    EXPECT_EQ(member.xpValue, 20);
    EXPECT_EQ(member.goldValue, 30);
}

TEST_F(Kinds, RolledWordsAndTheUnusualBytes) {
    // Mage Eye: 4d8 hit points, then 3d4 + 1 into both words.
    // Seed 31: hit points from rolls 4 1 | 4 8 | 8 6 | 4 5 (25), the words
    // from 2 3 | 1 3 | 4 2 (10) plus 1.
    seedRandom(31);
    makeCreature(200, 174);
    EXPECT_EQ(units[200].maxHp, 25.0f);
    EXPECT_EQ(units[200].kindRoll, 11);
    EXPECT_EQ(units[200].kindRollCopy, 11);
    // Four dice and then three, two draws each; the added 1 draws nothing.
    EXPECT_EQ(randomState, stateAfterDraws(31, 14));
    EXPECT_EQ(units[200].reserved358, 3);

    // Kind 12 keeps the words; other monsters clear them.
    units[201].kindRoll = units[201].kindRollCopy = 77;
    makeCreature(201, 12);
    EXPECT_EQ(units[201].kindRoll, 77);
    EXPECT_EQ(units[201].defenceBytes[0], 1);
    EXPECT_EQ(units[201].defenceBytes[2], 1);
    EXPECT_GE(units[201].maxSp, 2.0f);
    // The same slot is used again on purpose: the 77 that kind 12 left there is what this kind has
    // to clear.
    makeCreature(201, 181);
    EXPECT_EQ(units[201].kindRoll, 0);
    EXPECT_EQ(units[201].kindRollCopy, 0);
    EXPECT_EQ(units[201].reserved359, 3);
    EXPECT_EQ(units[201].goldValue, 140);

    // Drius: byte 190 is the last attack byte, byte 198 the third defence byte.
    makeCreature(202, 129);
    // Raw offsets pin the layout as well as the values: the attack bytes fill 187 to 190 and the
    // defence bytes 196 to 199.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&units[202]);
    EXPECT_EQ(bytes[187], 1);
    EXPECT_EQ(bytes[188], 6);
    EXPECT_EQ(bytes[189], 1);
    EXPECT_EQ(bytes[190], 1);
    EXPECT_EQ(bytes[196], 1);
    EXPECT_EQ(bytes[197], 4);
    EXPECT_EQ(bytes[198], 1);
    EXPECT_EQ(bytes[199], 0);
}

TEST_F(Kinds, PicturesAndHitPointsOfTheTable) {
    const struct { int kind; int picture; int tier; float minHp, maxHp; } cases[] = {
        {121, 821, 1, 2, 9},    {183, 883, 6, 7, 49},  {302, 902, 6, 9, 65},
        {304, 904, 7, 17, 115}, {308, 908, 7, 14, 84}, {371, 971, 5, 10, 52},
    };
    for (const auto& c : cases) {
        // Seeding with the kind makes a failure repeatable; each row tests a single roll against
        // inclusive bounds.
        seedRandom(static_cast<uint32_t>(c.kind));
        makeCreature(300, c.kind);
        EXPECT_EQ(units[300].picture, c.picture) << c.kind;
        EXPECT_EQ(units[300].tier, c.tier) << c.kind;
        EXPECT_GE(units[300].maxHp, c.minHp) << c.kind;
        EXPECT_LE(units[300].maxHp, c.maxHp) << c.kind;
    }
}

TEST_F(Kinds, UnknownCodeTouchesOnlyWord128AndTheCopies) {
    Unit& unit = units[250];
    unit.maxHp = unit.hp = 13.0f;
    unit.kind = 110;
    unit.attackBytes[1] = 9;
    unit.defenceBytes[1] = 4;
    // The snapshot has to come after the fields are set and before the call. Comparing raw bytes
    // also covers fields that no check names.
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(&unit), reinterpret_cast<uint8_t*>(&unit + 1));
    seedRandom(8);
    makeCreature(250, 104);
    EXPECT_EQ(randomState, 8u);
    // Even for an unknown code, attack and defence are filled from the second byte of their
    // arrays, here 9 and 4.
    EXPECT_EQ(unit.attack, 9);
    EXPECT_EQ(unit.defence, 4);
    EXPECT_EQ(unit.createdMark, 1);
    const uint8_t* after = reinterpret_cast<const uint8_t*>(&unit);
    for (int offset = 0; offset < static_cast<int>(sizeof(Unit)); ++offset) {
        const bool written = (offset >= 128 && offset < 130) || (offset >= 324 && offset < 332);
        if (!written) {
            EXPECT_EQ(after[offset], before[offset]) << offset;
        }
    }
}
