#include <cstring>

#include "base/random.h"
#include "rules/kinds.h"
#include "rules/names.h"
#include "test_support.h"

namespace {
// The better of two rolls of one die, as the dice rule draws it.
int betterRoll(int sides) {
    const int first = randomBelow(sides) + 1;
    const int second = randomBelow(sides) + 1;
    return first > second ? first : second;
}
}  // namespace

TEST(Dice, RangeBiasAndDegenerateDice) {
    seedRandom(77);
    int sum = 0;
    for (int i = 0; i < 2000; ++i) {
        const int roll = rollDice(2, 8);
        ASSERT_GE(roll, 2);
        ASSERT_LE(roll, 16);
        sum += roll;
    }
    // Two plain d8 average 9; the better of two rolls per die lifts it to about 11.6.
    EXPECT_GT(sum / 2000.0, 10.8);

    seedRandom(5);
    EXPECT_EQ(rollDice(0, 8), 0);
    EXPECT_EQ(randomState, 5u);  // no die, no draw
    EXPECT_EQ(rollDice(3, 0), 3);  // sides below 1 count as 1, still drawn
    seedRandom(5);
    for (int i = 0; i < 6; ++i) nextRandom();
    const uint32_t afterSix = randomState;
    seedRandom(5);
    rollDice(3, -4);
    EXPECT_EQ(randomState, afterSix);
}

TEST(Dice, EachDieIsTheBetterOfTwoConsecutiveRolls) {
    for (uint32_t seed : {1u, 99u, 4242u}) {
        seedRandom(seed);
        const int expected = betterRoll(6) + betterRoll(6) + betterRoll(6);
        const uint32_t after = randomState;
        seedRandom(seed);
        EXPECT_EQ(rollDice(3, 6), expected);
        EXPECT_EQ(randomState, after);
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
    const Unit& rat = units[150];
    EXPECT_EQ(rat.kind, 101);
    EXPECT_EQ(rat.picture, 801);
    EXPECT_EQ(rat.attack, 1);
    EXPECT_EQ(rat.defence, 1);
    EXPECT_EQ(rat.xpValue, 4);
    EXPECT_EQ(rat.goldValue, 1);
    EXPECT_EQ(rat.reserved128, 1);
    EXPECT_EQ(rat.reserved372, 0.25f);
    EXPECT_EQ(rat.maxSp, 0.0f);
    EXPECT_STREQ(unitKindName(101), "Giant Rat");
}

TEST_F(Kinds, PartyKindDrawsHpThenWordThenSpellPoints) {
    seedRandom(2026);
    const int hp = betterRoll(8) + betterRoll(8);
    const int word = betterRoll(8);
    const int sp = betterRoll(8) + betterRoll(8) + betterRoll(8);
    const uint32_t after = randomState;
    seedRandom(2026);
    makeCreature(3, 1);
    const Unit& member = units[3];
    EXPECT_EQ(randomState, after);
    EXPECT_EQ(member.maxHp, static_cast<float>(hp));
    EXPECT_EQ(member.hp, member.maxHp);
    EXPECT_EQ(member.reserved260, word);
    EXPECT_EQ(member.reserved262, word);
    EXPECT_EQ(member.maxSp, static_cast<float>(sp));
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
    seedRandom(31);
    for (int die = 0; die < 4; ++die) betterRoll(8);
    const int word = betterRoll(4) + betterRoll(4) + betterRoll(4) + 1;
    seedRandom(31);
    makeCreature(200, 174);
    EXPECT_EQ(units[200].reserved260, word);
    EXPECT_EQ(units[200].reserved262, word);
    EXPECT_EQ(units[200].reserved358, 3);

    // Kind 12 keeps the words; other monsters clear them.
    units[201].reserved260 = units[201].reserved262 = 77;
    makeCreature(201, 12);
    EXPECT_EQ(units[201].reserved260, 77);
    EXPECT_EQ(units[201].defenceBytes[0], 1);
    EXPECT_EQ(units[201].defenceBytes[2], 1);
    EXPECT_GE(units[201].maxSp, 2.0f);
    makeCreature(201, 181);
    EXPECT_EQ(units[201].reserved260, 0);
    EXPECT_EQ(units[201].reserved262, 0);
    EXPECT_EQ(units[201].reserved359, 3);
    EXPECT_EQ(units[201].goldValue, 140);

    // Drius: byte 190 is the last attack byte, byte 198 the third defence byte.
    makeCreature(202, 129);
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
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(&unit), reinterpret_cast<uint8_t*>(&unit + 1));
    seedRandom(8);
    makeCreature(250, 104);
    EXPECT_EQ(randomState, 8u);
    EXPECT_EQ(unit.attack, 9);
    EXPECT_EQ(unit.defence, 4);
    EXPECT_EQ(unit.reserved128, 1);
    const uint8_t* after = reinterpret_cast<const uint8_t*>(&unit);
    for (int offset = 0; offset < static_cast<int>(sizeof(Unit)); ++offset) {
        const bool written = (offset >= 128 && offset < 130) || (offset >= 324 && offset < 332);
        if (!written) {
            EXPECT_EQ(after[offset], before[offset]) << offset;
        }
    }
}
