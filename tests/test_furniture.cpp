// Using the furniture of the dungeon: what each piece does, in which order it
// draws, and what it leaves behind.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "rules/catalogue.h"
#include "rules/combat.h"
#include "test_combat_support.h"

using FurnitureUse = ArenaTest;

namespace {
// One effect of a piece, drawn from a range of `factor` x depth.
enum Effect { hurt, spellPoints, gold };
// The draw is below(factor * depth), so it starts at 0 and stays under the product: the coffin's
// {hurt, 5} on level 3 takes 0 to 14 hit points.
struct Step {
    Effect effect;
    int factor;
};

// The order of the steps is the order of the draws. Swapping two of them gives each effect the
// other's random number, and the comparison with the replay fails.
struct Piece {
    const char* name;
    uint8_t code;
    uint8_t spent;
    std::vector<Step> steps;
};

// Pieces that hurt list the hurt first, and the test of killing pieces relies on that: it picks
// them by their first step and seeds for that draw.
const Piece pieces[] = {
    {"coffin", codeCoffin, codeOpenCoffin, {{hurt, 5}, {gold, 10}}},
    {"candelabrum", codeCandelabrum, codeExtinctCandelabrum, {{gold, 2}}},
    {"jewelled altar", codeJewelledAltar, codeAltar, {{gold, 15}}},
    {"dark altar", codeDarkAltar, codeAltar, {{hurt, 5}, {spellPoints, 5}, {gold, 10}}},
    {"golden circle", codeGoldenCircle, codeCircle, {{gold, 15}}},
    {"aflame circle", codeAflameCircle, codeCircle, {{hurt, 5}, {spellPoints, 5}, {gold, 10}}},
    {"bones", codeBones, codeCleanedBones, {{hurt, 6}, {gold, 8}}},
    {"trap", codeTrap, codeDisabledTrap, {{hurt, 5}, {gold, 5}}},
};
}  // namespace

// The expected values come from a replay of the same seed, applied step by step to copies of the
// unit's numbers. With 500 hit points the largest hurt, 53 from the bones on level 9, can't kill,
// and 50 spell points plus at most 44 stay under the maximum of 100.
TEST_F(FurnitureUse, EachPieceDrawsInItsOrderAndIsSpent) {
    for (const Piece& piece : pieces) {
        for (int depth : {1, 3, 9}) {
            SCOPED_TRACE(std::string(piece.name) + " on level " + std::to_string(depth));
            Unit& u = partyMember(0, 20, 20, depth);
            u.maxHp = u.hp = 500.0f;
            u.maxSp = 100.0f;
            u.sp = 50.0f;
            u.gold = 10.0f;
            terrain[cellIndex(depth, 20, 20)] = piece.code;
            // Clears what the previous round recorded, so that the pauses checked below belong to
            // this use alone.
            headlessClearEvents();
            const uint32_t seed = 1000u + depth;
            seedRandom(seed);
            DrawReplay replay(seed);
            float hp = u.hp, sp = u.sp, coins = u.gold;
            for (const Step& step : piece.steps) {
                const float draw = static_cast<float>(replay.below(step.factor * depth));
                if (step.effect == hurt) hp -= draw;
                if (step.effect == spellPoints) sp = std::min(sp + draw, u.maxSp);
                // The one added coin means a draw of 0 still pays: the candelabrum on level 1
                // gives 1 or 2.
                if (step.effect == gold) coins += draw + 1.0f;
            }
            EXPECT_EQ(useCell(20, 20, depth, 0), 1);
            // Equal states also catch a draw too many or too few that happens to leave the unit's
            // numbers right.
            EXPECT_EQ(randomState, replay.state);
            EXPECT_EQ(u.hp, hp);
            EXPECT_EQ(u.sp, sp);
            EXPECT_EQ(u.gold, coins);
            EXPECT_EQ(terrain[cellIndex(depth, 20, 20)], piece.spent);
            EXPECT_EQ(pauses(), std::vector<int>{400});
            // Spent furniture does nothing more.
            EXPECT_EQ(useCell(20, 20, depth, 0), 0);
            EXPECT_EQ(randomState, replay.state);
            EXPECT_EQ(pauses(), std::vector<int>{400});
        }
    }
}

TEST_F(FurnitureUse, SpellPointsFromAltarsStopAtTheMaximum) {
    Unit& u = partyMember(0, 20, 20, 9);
    u.maxHp = u.hp = 500.0f;
    u.maxSp = 10.0f;
    u.sp = 9.5f;
    // A seed whose spell-point draw is more than the half point missing.
    uint32_t seed = 1;
    // The skipped draw is the altar's hurt; the second, from 5 x 9, is the spell points. A draw of
    // 0 would leave 9.5 and never reach the maximum.
    while (true) {
        DrawReplay replay(seed);
        replay.next();
        if (replay.below(45) >= 1) break;
        ++seed;
    }
    terrain[cellIndex(9, 20, 20)] = codeDarkAltar;
    seedRandom(seed);
    useCell(20, 20, 9, 0);
    EXPECT_EQ(u.sp, 10.0f);
}

// Death moves the unit to its rest cell on level 1 with half its maximum hit points, yet the
// remaining draws still use the depth of the piece, level 4.
TEST_F(FurnitureUse, HurtingPieceThatKillsStillPaysAtTheRestCell) {
    for (const Piece& piece : pieces) {
        if (piece.steps.front().effect != hurt) continue;
        SCOPED_TRACE(piece.name);
        Unit& u = partyMember(2, 20, 20, 4);
        u.restX = 3;
        u.restY = 4;
        u.restLevel = 1;
        u.maxHp = 8.0f;
        u.hp = 0.5f;
        u.gold = 20.0f;
        // A seed whose first draw takes at least one hit point.
        uint32_t seed = 1;
        while (DrawReplay(seed).below(piece.steps.front().factor * 4) == 0) ++seed;
        terrain[cellIndex(4, 20, 20)] = piece.code;
        seedRandom(seed);
        DrawReplay replay(seed);
        // Passes over the hurt draw. Its size no longer matters, because death sets the hit points
        // to 4.
        replay.next();
        float coins = 18.0f;  // a tenth lost to death
        for (size_t s = 1; s < piece.steps.size(); ++s) {
            // Drawn for spell points too, though they aren't checked here; leaving that draw out
            // would shift the gold draw after it.
            const float draw = static_cast<float>(replay.below(piece.steps[s].factor * 4));
            if (piece.steps[s].effect == gold) coins += draw + 1.0f;
        }
        EXPECT_EQ(useCell(20, 20, 4, 2), 1);
        EXPECT_EQ(u.x, 3);
        EXPECT_EQ(u.y, 4);
        EXPECT_EQ(u.level, 1);
        EXPECT_EQ(u.hp, 4.0f);
        EXPECT_EQ(u.gold, coins);
        EXPECT_EQ(randomState, replay.state);
        EXPECT_EQ(terrain[cellIndex(4, 20, 20)], piece.spent) << "the cell on the level it stood on";
    }
}

// The first draw picks the taste: 1 hurts, 2 heals up to the maximum, 3 only pays. Each then pays
// gold from its own range, here 6, 12 or 24 on level 3.
TEST_F(FurnitureUse, FountainTastesOneOfThreeWays) {
    bool tasted[4] = {};
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Unit& u = partyMember(0, 20, 20, 3);
        u.maxHp = 100.0f;
        u.hp = 99.5f;
        u.gold = 0.0f;
        terrain[cellIndex(3, 20, 20)] = codeFountain;
        seedRandom(seed);
        DrawReplay replay(seed);
        const int taste = replay.below(3) + 1;
        float hp = u.hp, coins = 0.0f;
        if (taste == 1) {
            hp -= static_cast<float>(replay.below(15));
            coins += static_cast<float>(replay.below(6)) + 1.0f;
        } else if (taste == 2) {
            // Starting at 99.5, any healing draw of 1 or more is cut off at 100.
            hp = std::min(hp + static_cast<float>(replay.below(15)), 100.0f);
            coins += static_cast<float>(replay.below(12)) + 1.0f;
        } else {
            coins += static_cast<float>(replay.below(24)) + 1.0f;
        }
        tasted[taste] = true;
        ASSERT_EQ(useCell(20, 20, 3, 0), 1);
        EXPECT_EQ(randomState, replay.state) << seed;
        EXPECT_EQ(u.hp, hp) << seed;
        EXPECT_EQ(u.gold, coins) << seed;
        EXPECT_EQ(terrain[cellIndex(3, 20, 20)], codeDrunkFountain);
    }
    // Guards the test itself: the 60 seeds must have reached all three branches.
    EXPECT_TRUE(tasted[1] && tasted[2] && tasted[3]);
}

TEST_F(FurnitureUse, ChestPaysGoldThenLootForTheUnitsOwnLevel) {
    // The chest stands on level 3; the unit counts as being on level 1.
    Unit& u = partyMember(3, 20, 20, 1);
    terrain[cellIndex(3, 20, 20)] = codeChest;
    seedRandom(4242);
    DrawReplay replay(4242);
    // The gold range follows the chest's level, 15 x 3 = 45, not the unit's level 1.
    const float coins = static_cast<float>(replay.below(45)) + 1.0f;
    const int k = replay.below(5) + 1;
    EXPECT_EQ(useCell(20, 20, 3, 3), 1);
    EXPECT_EQ(u.gold, coins);
    EXPECT_GE(u.gold, 1.0f);
    EXPECT_LE(u.gold, 45.0f);
    EXPECT_EQ(terrain[cellIndex(3, 20, 20)], codeOpenChest);
    // Results 1 and 2 need a second draw to choose the piece, 3 gives an item without one, and 4
    // and 5 give nothing.
    const int pieceDraws = k <= 2 ? 1 : 0;
    for (int d = 0; d < pieceDraws; ++d) replay.next();
    EXPECT_EQ(randomState, replay.state) << "level 1 loot: one draw and its piece";
    EXPECT_EQ(items[inventorySlot(3, 0)].picture != 0, k <= 3);
    EXPECT_EQ(pauses(), std::vector<int>{400});
}

TEST_F(FurnitureUse, ChestWithAFullInventoryPaysGoldButDrawsNoPiece) {
    Unit& u = partyMember(3, 20, 20, 3);
    // A picture other than 0 marks a slot as taken. The templateId stays 0, so the check at the
    // end would show a piece written over one of them.
    for (int slot = 0; slot < 45; ++slot) items[inventorySlot(3, slot)].picture = 730;
    terrain[cellIndex(3, 20, 20)] = codeChest;
    seedRandom(7);
    DrawReplay replay(7);
    const float coins = static_cast<float>(replay.below(45)) + 1.0f;
    replay.next();
    replay.next();  // the two loot draws of level 3, nothing more
    EXPECT_EQ(useCell(20, 20, 3, 3), 1);
    EXPECT_EQ(u.gold, coins);
    EXPECT_EQ(randomState, replay.state);
    for (int slot = 0; slot < 45; ++slot) EXPECT_EQ(items[inventorySlot(3, slot)].templateId, 0);
}

TEST_F(FurnitureUse, CellsWithoutFurnitureDoNothing) {
    Unit& u = partyMember(0, 20, 20, 2);
    const Unit before = u;
    // The last case is a real chest on level 0, where the level alone makes the use fail.
    struct Case {
        int x, y, level;
        uint8_t code;
    } cases[] = {
        {20, 20, 2, codeFloor},      {20, 20, 2, codeOpenChest}, {20, 20, 2, codeStairsDown},
        {20, 20, 2, codeScrolls},    {20, 20, 2, codeSource},    {20, 20, 0, codeChest},
    };
    seedRandom(3);
    for (const Case& c : cases) {
        terrain[cellIndex(c.level, c.x, c.y)] = c.code;
        EXPECT_EQ(useCell(c.x, c.y, c.level, 0), 0) << c.x << "," << c.y << "," << c.level;
        EXPECT_EQ(terrain[cellIndex(c.level, c.x, c.y)], c.code);
    }
    // The state is still the seed itself, so none of the six uses drew a number.
    EXPECT_EQ(randomState, 3u);
    EXPECT_TRUE(pauses().empty());
    EXPECT_EQ(0, std::memcmp(&before, &u, sizeof(Unit)));
}
