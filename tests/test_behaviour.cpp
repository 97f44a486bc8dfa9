// What party members do between orders: healing, going to the castle,
// seeking monsters, pursuing, walking and fighting, and regaining points.
#include "rules/behaviour.h"

#include <vector>

#include "core/blocks.h"
#include "test_combat_support.h"

using Behaviour = ArenaTest;

// Healing takes one whole spell point for up to one hit point, and the return value tells whether
// it happened. At 11.5 of 12 the full point is still paid for the half that is gained.
TEST_F(Behaviour, SelfHealTradesASpellPointForAHitPoint) {
    struct Case {
        float hp, maxHp, sp;
        int healed;
        float hpAfter, spAfter;
    } cases[] = {
        {5.0f, 12.0f, 3.0f, 1, 6.0f, 2.0f},
        {11.5f, 12.0f, 1.0f, 1, 12.0f, 0.0f},  // lowered to the maximum
        {5.0f, 12.0f, 0.5f, 0, 5.0f, 0.5f},    // not a whole spell point
        {12.0f, 12.0f, 3.0f, 0, 12.0f, 3.0f},  // not hurt
    };
    for (const Case& c : cases) {
        // Leaves only this round's pause for pauses() to report.
        headlessClearEvents();
        Unit& u = partyMember(0, 10, 10);
        u.hp = c.hp;
        u.maxHp = c.maxHp;
        u.sp = c.sp;
        EXPECT_EQ(selfHeal(0), c.healed);
        EXPECT_EQ(u.hp, c.hpAfter);
        EXPECT_EQ(u.sp, c.spAfter);
        EXPECT_EQ(pauses(), c.healed ? std::vector<int>{300} : std::vector<int>{});
    }
}

// Distance is the sum of both axes: column 24 is 6 from the castle at 30 and stays, column 23 is 7
// and walks. An unchanged random state proves that the unit which stays draws nothing.
TEST_F(Behaviour, GoToCastleWalksOnlyFromFurtherThanSixSteps) {
    castle(0, 30, 30);
    Unit& near = partyMember(0, 24, 30);
    seedRandom(11);
    goToCastle(0);
    EXPECT_EQ(randomState, 11u) << "distance 6: already there";
    EXPECT_EQ(near.action, 0);

    Unit& far = partyMember(1, 23, 30);
    far.engaged = 1;
    far.target = 100;
    // Runs the same generator from the same seed beside the game. The x offset is drawn before the
    // y offset, each from -3 to 3, so the destination lies in 27 to 33 on both axes. Swapping the
    // two draws would fail here.
    DrawReplay replay(11);
    const int destX = 30 + replay.below(7) - 3;
    const int destY = 30 + replay.below(7) - 3;
    goToCastle(1);
    EXPECT_EQ(randomState, replay.state);
    EXPECT_EQ(far.destX, destX);
    EXPECT_EQ(far.destY, destY);
    EXPECT_EQ(far.destLevel, 1);
    EXPECT_EQ(far.action, 3);
    // A walk to the castle drops the fight, and the destination becomes the new rest cell.
    EXPECT_EQ(far.engaged, 0);
    EXPECT_EQ(far.restX, destX);
    EXPECT_EQ(far.restY, destY);
    EXPECT_EQ(far.restLevel, 1);
}

TEST_F(Behaviour, GoToCastleGivesUpAfterTenTriesKeepingTheLastDestination) {
    castle(0, 30, 30);
    Unit& u = partyMember(0, 10, 10);
    // Set so that the cleared fields at the end show the failed trip dropped the pursuit as well
    // as the engagement.
    u.action = 1;
    u.engaged = 1;
    enclose(10, 10);
    seedRandom(5);
    DrawReplay replay(5);
    int destX = 0, destY = 0;
    // The shut-in unit finds no way to any of the ten destinations, each costing two draws. The
    // loop overwrites its values, because the unit keeps the last pair.
    for (int attempt = 0; attempt < 10; ++attempt) {
        destX = 30 + replay.below(7) - 3;
        destY = 30 + replay.below(7) - 3;
    }
    goToCastle(0);
    EXPECT_EQ(randomState, replay.state) << "twenty draws";
    EXPECT_EQ(u.destX, destX);
    EXPECT_EQ(u.destY, destY);
    EXPECT_EQ(u.action, 0);
    EXPECT_EQ(u.engaged, 0);
    EXPECT_EQ(u.restX, 10) << "the rest cell moves only with a walk";
}

// Castle 0 is on level 2 and is passed over. Castle 1 is 80 steps away and is chosen over castle 2
// at 2 steps, because the first match in row order wins. nearCastle measures against that same
// castle, so it answers 0 here.
TEST_F(Behaviour, GoToCastleUsesTheFirstCastleOfTheUnitsLevel) {
    castle(0, 40, 40, 2);
    castle(1, 50, 50);
    castle(2, 12, 10);
    Unit& u = partyMember(0, 10, 10);
    goToCastle(0);
    EXPECT_EQ(u.action, 3);
    EXPECT_NEAR(u.destX, 50, 3);
    EXPECT_NEAR(u.destY, 50, 3);
    EXPECT_EQ(nearCastle(0), 0) << "the first castle of the level, not the nearest";
}

// An offset of -3 from cell 2 would give -1. Stored as an unsigned 16-bit number that reads 65535,
// so the upper bound of 2 + 3 = 5 is enough to catch it. Forty seeds make such an offset all but
// certain to come up.
TEST_F(Behaviour, CastleAtTheEdgeSendsTheUnitToCellsOnTheGrid) {
    castle(0, 2, 2);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Unit& u = partyMember(0, 40, 40);
        seedRandom(seed);
        goToCastle(0);
        EXPECT_LE(u.destX, 5);
        EXPECT_LE(u.destY, 5);
    }
}

TEST_F(Behaviour, WithoutACastleOnTheLevelNothingHappens) {
    castle(0, 12, 10, 2);
    Unit& u = partyMember(0, 10, 10);
    u.hp = 2.0f;
    // Badly hurt and without a spell point to heal with: the state in which self-care would send
    // the member to a castle if its level had one.
    u.sp = 0.0f;
    seedRandom(8);
    goToCastle(0);
    EXPECT_EQ(nearCastle(0), 0);
    game.frameCounter = 31;
    behaviourSelfCare();
    EXPECT_EQ(randomState, 8u);
    EXPECT_EQ(u.action, 0);
    EXPECT_EQ(u.hp, 2.0f);
}

// The sums are 4 + 3 = 7 for the second cell, still near, and 8 for the third and fourth, which
// are not. A walk to the castle aims at most 3 + 3 = 6 steps from it, so a member who arrives
// counts as near.
TEST_F(Behaviour, NearCastleMeansLessThanEightSteps) {
    Structure& c = castle(0, 30, 30);
    c.inUse = 0;
    c.disabled = 1;  // neither is looked at
    struct Case {
        int x, y, level, near;
    } cases[] = {{30, 30, 1, 1}, {26, 33, 1, 1}, {22, 30, 1, 0}, {30, 38, 1, 0}, {30, 30, 2, 0}};
    for (const Case& k : cases) {
        partyMember(0, k.x, k.y, k.level);
        EXPECT_EQ(nearCastle(0), k.near) << k.x << "," << k.y << "," << k.level;
    }
}

// The limit is strict: 7.9 of 12 is healed by one point, exactly 8 is left alone. The member with
// no spell points walks to the castle instead. The single pause at the end shows that one heal
// took place in the whole pass.
TEST_F(Behaviour, SelfCareHealsBelowTwoThirdsOnceAPerTickOrSendsToTheCastle) {
    castle(0, 40, 10);
    Unit& hurt = partyMember(0, 10, 10);
    hurt.hp = 7.9f;  // two thirds of 12 is 8
    Unit& fine = partyMember(1, 10, 12);
    fine.hp = 8.0f;
    Unit& drained = partyMember(2, 10, 14);
    drained.hp = 3.0f;
    drained.sp = 0.0f;
    Unit& mage = partyMember(3, 10, 16);
    mage.kind = 12;
    mage.hp = 1.0f;
    behaviourSelfCare();
    EXPECT_FLOAT_EQ(hurt.hp, 8.9f);
    EXPECT_EQ(hurt.sp, 9.0f);
    EXPECT_EQ(fine.hp, 8.0f);
    EXPECT_EQ(drained.action, 3);
    EXPECT_EQ(mage.hp, 1.0f) << "self-care looks at kind 1 only";
    EXPECT_EQ(pauses(), std::vector<int>{300});
}

TEST_F(Behaviour, SeekingDrawsOnceForEachMonsterWithinEachRadius) {
    // Puts the member well past the 500 frames it waits after an order; at a low counter the pass
    // would skip it and draw nothing.
    game.frameCounter = 1000;
    Unit& seeker = partyMember(0, 10, 10);
    monster(100, 35, 10);             // distance 25: within radii 30 .. 150
    monster(101, 11, 10, 2);          // another level
    monster(102, 11, 11).kind = 12;   // of a party kind
    monster(103, 10, 11).active = 0;  // gone
    // A seed whose first two draws miss and third one hits.
    uint32_t seed = 1;
    // Looks for a seed with the wanted draws, so the test doesn't rest on a particular number
    // sequence. The misses fall at radii 30 and 40 and the hit at 50.
    for (;; ++seed) {
        DrawReplay replay(seed);
        if (replay.below(5) != 1 && replay.below(5) != 1 && replay.below(5) == 1) break;
    }
    seedRandom(seed);
    DrawReplay replay(seed);
    for (int d = 0; d < 3; ++d) replay.next();
    behaviourSeek();
    // Equal states mean exactly three draws: the monsters on another level, of a party kind or
    // inactive are passed over before the generator is asked.
    EXPECT_EQ(randomState, replay.state);
    EXPECT_EQ(seeker.target, 100);
    EXPECT_EQ(seeker.engaged, 1);
    EXPECT_EQ(seeker.action, 1);
    EXPECT_EQ(seeker.destX, 35);
    EXPECT_EQ(seeker.destY, 10);
    EXPECT_EQ(seeker.destLevel, 1);
}

// The circles grow from 10 in steps of 10, and each one goes through the rows again from the
// start. At radius 20 both monsters are inside, so the second draw belongs to row 100, though row
// 101 stands nearer. Drawing per monster, or by distance, would give that hit to the wrong one.
TEST_F(Behaviour, EachRadiusDrawsForItsMonstersInRowOrder) {
    game.frameCounter = 1000;
    Unit& seeker = partyMember(0, 10, 10);
    monster(100, 25, 10);  // distance 15: from radius 20 on
    monster(101, 15, 10);  // distance 5: from radius 10 on
    // Radius 10 draws for 101 and misses; radius 20 draws for 100 first.
    uint32_t seed = 1;
    for (;; ++seed) {
        DrawReplay replay(seed);
        if (replay.below(5) != 1 && replay.below(5) == 1) break;
    }
    seedRandom(seed);
    DrawReplay replay(seed);
    replay.next();
    replay.next();
    behaviourSeek();
    EXPECT_EQ(randomState, replay.state);
    EXPECT_EQ(seeker.target, 100);
    EXPECT_EQ(seeker.destX, 25);
}

TEST_F(Behaviour, SeekingThatDrawsNoOneLeavesTheMemberIdle) {
    game.frameCounter = 1000;
    Unit& seeker = partyMember(0, 10, 10);
    monster(100, 25, 10);  // radii 20 .. 150: fourteen draws
    uint32_t seed = 1;
    for (;; ++seed) {
        DrawReplay replay(seed);
        bool miss = true;
        // Once a draw hits, the rest are skipped; that does no harm, as the seed is then thrown
        // away.
        for (int d = 0; d < 14; ++d) miss = miss && replay.below(5) != 1;
        if (miss) break;
    }
    seedRandom(seed);
    DrawReplay replay(seed);
    for (int d = 0; d < 14; ++d) replay.next();
    behaviourSeek();
    EXPECT_EQ(randomState, replay.state);
    EXPECT_EQ(seeker.engaged, 0);
    EXPECT_EQ(seeker.action, 0);
}

// The gap must exceed 500: 600 - 100 is not enough, 601 - 100 is. The subtraction is unsigned, so
// 40 - 100 becomes a huge number and the member seeks.
TEST_F(Behaviour, SeekingWaitsMoreThanFiveHundredFramesAfterAnOrder) {
    monster(100, 12, 10);
    struct Case {
        uint32_t frame;
        int32_t lastOrder;
        bool seeks;
    } cases[] = {{600, 100, false}, {601, 100, true}, {40, 100, true}};  // the last wraps around
    for (const Case& c : cases) {
        partyMember(0, 10, 10).lastOrderFrame = c.lastOrder;
        game.frameCounter = c.frame;
        seedRandom(1);
        behaviourSeek();
        // The monster stands 2 steps away, inside the first radius, so a pass that seeks must draw
        // and move the state away from its seed.
        EXPECT_EQ(randomState != 1u, c.seeks) << c.frame;
    }
}

// Rows are taken in order. Row 0 isn't idle and is passed over; row 1 has 9 of 10 spell points, is
// sent to the castle and ends the pass. Row 2 therefore gets no turn, although a monster stands
// next to it. The two draws are the x and y of the castle destination.
TEST_F(Behaviour, FirstMemberShortOfSpellPointsEndsTheSeekingPass) {
    game.frameCounter = 1000;
    castle(0, 40, 40);
    Unit& tired = partyMember(1, 10, 10);
    tired.sp = 9.0f;
    Unit& busy = partyMember(0, 11, 11);
    busy.action = 3;  // not idle: passed over
    Unit& later = partyMember(2, 12, 12);
    monster(100, 13, 12);
    seedRandom(21);
    DrawReplay replay(21);
    replay.next();
    replay.next();
    behaviourSeek();
    EXPECT_EQ(randomState, replay.state) << "only the walk to the castle drew";
    EXPECT_EQ(tired.action, 3);
    EXPECT_EQ(later.action, 0);
    EXPECT_EQ(later.engaged, 0);
}

TEST_F(Behaviour, PursuitStepsUntilNextToItsFoeAndFightsOnArrival) {
    // What the member looks like after one call of the pass.
    struct Tick {
        int x, y, action;
        bool fought;
    };
    struct Case {
        const char* what;
        int foeX, foeY, foeLevel;  // the destination too
        std::vector<Tick> ticks;
    } cases[] = {
        {"straight on: stops next to the foe and fights in the same tick", 14, 10, 1,
         {{11, 10, 1, false}, {12, 10, 1, false}, {13, 10, 0, true}}},
        // Diagonal, but on another level: not next to it; one step short the
        // request answers 2 and the pursuit ends without a fight.
        {"diagonal on another level", 12, 12, 2, {{11, 11, 1, false}, {11, 11, 0, false}}},
        {"orthogonal counts whatever the levels", 12, 10, 2, {{11, 10, 0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fight stamps both units with the current frame, so 31 against the untouched 0 tells
        // whether blows were struck.
        game.frameCounter = 31;
        Unit& u = partyMember(0, 10, 10);
        u.action = 1;
        u.engaged = 1;
        u.target = 100;
        u.destX = static_cast<uint16_t>(c.foeX);
        u.destY = static_cast<uint16_t>(c.foeY);
        u.destLevel = static_cast<uint16_t>(c.foeLevel);
        Unit& foe = monster(100, c.foeX, c.foeY, c.foeLevel);
        // Enough hit points to outlive the exchange, so the foe's death can't clear the engagement
        // being checked.
        foe.hp = 1000.0f;
        for (size_t t = 0; t < c.ticks.size(); ++t) {
            const Tick& expected = c.ticks[t];
            behaviourMoveAndFight();
            EXPECT_EQ(u.x, expected.x) << "tick " << t;
            EXPECT_EQ(u.y, expected.y) << "tick " << t;
            EXPECT_EQ(u.action, expected.action) << "tick " << t;
            EXPECT_EQ(u.engaged, 1) << "tick " << t;
            EXPECT_EQ(u.lastFightFrame, expected.fought ? 31 : 0) << "tick " << t;
            EXPECT_EQ(foe.lastFightFrame, expected.fought ? 31 : 0) << "tick " << t;
        }
    }
}

// Side by side counts across levels, a diagonal only on the same level, and sharing a cell doesn't
// count at all.
TEST_F(Behaviour, EngagedUnitsFightOnlyStandingNextToEachOther) {
    struct Case {
        int x, y, level;
        bool fights;
    } cases[] = {{11, 10, 1, true}, {11, 11, 1, true}, {10, 9, 2, true},
                 {11, 11, 2, false}, {10, 10, 1, false}, {12, 10, 1, false}};
    for (const Case& c : cases) {
        game.frameCounter = 121;
        Unit& u = partyMember(0, 10, 10);
        u.engaged = 1;
        u.target = 100;
        u.lastFightFrame = 0;
        monster(100, c.x, c.y, c.level).hp = 1000.0f;
        units[100].lastFightFrame = 0;
        behaviourMoveAndFight();
        EXPECT_EQ(u.lastFightFrame == 121, c.fights) << c.x << "," << c.y << "," << c.level;
    }
}

// The engagement outlasts the first step and is dropped when the walk ends, be it by arrival or
// because no way leads on. The foe stands far off, so no fight interferes.
TEST_F(Behaviour, WalkEndsOnArrivalOrFailureAndDropsTheEngagement) {
    Unit& u = partyMember(0, 10, 10);
    u.action = 3;
    u.engaged = 1;
    u.target = 100;
    u.destX = 12;
    u.destY = 10;
    u.destLevel = 1;
    monster(100, 30, 30);
    behaviourMoveAndFight();
    EXPECT_EQ(u.x, 11);
    EXPECT_EQ(u.action, 3);
    EXPECT_EQ(u.engaged, 1);
    behaviourMoveAndFight();
    EXPECT_EQ(u.x, 12);
    EXPECT_EQ(u.action, 0);
    EXPECT_EQ(u.engaged, 0);

    Unit& shut = partyMember(1, 40, 40);
    enclose(40, 40);
    shut.action = 3;
    shut.engaged = 1;
    shut.destX = 45;
    shut.destY = 40;
    shut.destLevel = 1;
    behaviourMoveAndFight();
    EXPECT_EQ(shut.x, 40);
    EXPECT_EQ(shut.action, 0);
    EXPECT_EQ(shut.engaged, 0);
}

// Each castle in reach gives its own point: from (21, 21) castles 0 and 1 are both 2 steps away,
// so 3 becomes 5. From (13, 21) the distances are 7 + 1 = 8 and 9 + 1 = 10, and only the first
// counts. A disabled castle, one on another level and a structure of another kind give nothing.
TEST_F(Behaviour, CastleRestGivesASpellPointPerCastleEveryNinetyFrames) {
    castle(0, 20, 20);
    castle(1, 22, 20).inUse = 0;  // counts all the same
    castle(2, 24, 20).disabled = 1;
    castle(3, 20, 20, 2);
    structures[4].structureKind = 3002;
    structures[4].x = 20;
    structures[4].y = 20;
    structures[4].level = 1;
    struct Case {
        const char* name;
        int unitKind, x, y;
        uint8_t active;
        float sp;
        float after;
    } cases[] = {
        {"near both castles", 1, 21, 21, 1, 3.0f, 5.0f},
        {"a mage, gone from play", 12, 21, 21, 0, 3.0f, 5.0f},
        {"eight steps from one, ten from the other", 1, 13, 21, 1, 3.0f, 4.0f},
        {"full", 1, 21, 21, 1, 9.5f, 10.0f},
        {"a monster", 110, 21, 21, 1, 3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        // The rest falls on frames that leave 1 when divided by 90, as 91 and 181 do; 90 and 92
        // are the neighbours that must do nothing.
        for (uint32_t frame : {91u, 181u, 92u, 90u}) {
            // Row 500 lies far outside the first rows, so the pass must choose by kind. It doesn't
            // ask whether the unit is active either, as the mage's case shows.
            Unit& u = partyMember(500, c.x, c.y);
            u.kind = static_cast<uint16_t>(c.unitKind);
            u.active = c.active;
            u.sp = c.sp;
            game.frameCounter = frame;
            castleRest();
            EXPECT_EQ(u.sp, frame % 90 == 1 ? c.after : c.sp) << c.name << " on frame " << frame;
        }
    }
}

// Spell points come back every 900 frames and hit points every 2700, each on the frame after the
// multiple: 901 restores spell points alone, 2701 both, 2700 neither. Gains stop at the maximum,
// and inactive units are left out.
TEST_F(Behaviour, RegenerationRunsOnItsOwnPeriods) {
    struct Case {
        uint32_t frame;
        float hpGain, spGain;
    } cases[] = {{1, 1, 1}, {901, 0, 1}, {1801, 0, 1}, {2701, 1, 1}, {2700, 0, 0}, {902, 0, 0}};
    for (const Case& c : cases) {
        Unit& member = partyMember(0, 10, 10);
        member.hp = 5.0f;
        member.sp = 2.0f;
        Unit& full = partyMember(1, 11, 10);
        full.hp = 11.5f;
        Unit& beast = monster(3599, 20, 20);
        beast.hp = 1.0f;
        Unit& gone = monster(101, 20, 21);
        gone.hp = 1.0f;
        gone.active = 0;
        game.frameCounter = c.frame;
        regenerate();
        EXPECT_EQ(member.hp, 5.0f + c.hpGain) << c.frame;
        EXPECT_EQ(member.sp, 2.0f + c.spGain) << c.frame;
        EXPECT_EQ(full.hp, c.hpGain > 0 ? 12.0f : 11.5f);
        EXPECT_EQ(full.sp, 10.0f);
        EXPECT_EQ(beast.hp, 1.0f + c.hpGain) << "monsters regenerate too";
        EXPECT_EQ(gone.hp, 1.0f);
    }
}
