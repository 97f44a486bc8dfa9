/*
 * Checks the ground the game stands on: random numbers, derived sizes, world reset, frame start,
 * view clamping and the rhythm of periodic work. The tests write straight into the global tables,
 * call one function and read the same globals back. Those on Spine get a fresh headless world from
 * WorldTest, while the Random and Config tests need none. The generator has one shared state, so
 * each run of expected draws starts by seeding it.
 */
#include <algorithm>
#include <cstring>

#include "base/frame_buffers.h"
#include "base/random.h"
#include "base/view.h"
#include "core/blocks.h"
#include "core/main_loop.h"
#include "render/draw.h"
#include "test_support.h"

TEST(Random, FirstValuesOfKnownSeeds) {
    seedRandom(0);
    // A draw is bits 16 to 30 of the new state: seed 0 gives state 2531011, and 2531011 >> 16 is
    // 38.
    EXPECT_EQ(nextRandom(), 38);
    EXPECT_EQ(nextRandom(), 7719);
    EXPECT_EQ(nextRandom(), 21238);
    seedRandom(1);
    EXPECT_EQ(nextRandom(), 41);
    EXPECT_EQ(nextRandom(), 18467);
    EXPECT_EQ(nextRandom(), 6334);
    seedRandom(1);
    // One draw each, reduced by remainder: 41 % 10 is 1.
    EXPECT_EQ(randomBelow(10), 1);
    EXPECT_EQ(randomBelow(256), 18467 % 256);
}

TEST(Random, StateWrapsModulo32Bits) {
    seedRandom(0xFFFFFFFFu);
    int value = nextRandom();
    // The seed acts as -1 modulo 2^32, so the state becomes 2531011 - 214013 = 2316998 and the
    // draw is 35.
    EXPECT_EQ(randomState, 0xFFFFFFFFu * 214013u + 2531011u);
    EXPECT_EQ(value, static_cast<int>((randomState >> 16) & 0x7FFF));
}

TEST(Config, DerivedSizes) {
    EXPECT_EQ(cellsPerLevel, 4096);
    EXPECT_EQ(roomCapacity, 60000);
}

using Spine = WorldTest;

TEST_F(Spine, ResetWorldTwiceGivesTheSameState) {
    terrain[cellIndex(3, 10, 10)] = 61;
    units[5].hp = 12;
    structures[2].inUse = 1;
    rooms[7].width = 4;
    items[inventorySlot(3, 4)].picture = 600;
    resetWorld();
    // A copy is needed because the second reset rewrites the same table in place.
    std::vector<uint8_t> firstItems(reinterpret_cast<uint8_t*>(items),
                                    reinterpret_cast<uint8_t*>(items + itemCapacity));
    resetWorld();
    EXPECT_EQ(0, std::memcmp(firstItems.data(), items, firstItems.size()));
    // Every table but the items, which hold the catalogue again, is empty.
    for (const WorldBlockInfo& block : worldBlocks) {
        if (block.kind != BlockKind::table || block.block == blockItems) continue;
        const auto* bytes = static_cast<const uint8_t*>(block.data());
        EXPECT_EQ(std::count(bytes, bytes + block.bytes, 0), block.bytes) << block.name;
    }
    EXPECT_EQ(items[inventorySlot(3, 4)].picture, 0);
}

TEST_F(Spine, PerLevelRoomArraysHoldOneExtraEntry) {
    // The bound is inclusive on purpose: both arrays have levelCount + 1 entries.
    for (int level = 0; level <= levelCount; ++level) {
        EXPECT_EQ(firstRoomOfLevel[level], 0);
        EXPECT_EQ(roomEndOfLevel[level], 0);
    }
}

TEST_F(Spine, BeginFrameClearsBothBuffersAndCountsTheFrame) {
    putPixel(5, 5, 1, 2, 3);
    putPickId(5, 5, 77);
    game.frameCounter = 41;
    beginFrame();
    EXPECT_EQ(game.frameCounter, 42u);
    EXPECT_EQ(frameBuffer[(5 + 5 * screenWidth) * 3], 0);
    EXPECT_EQ(pickIdAt(5, 5), 0);
}

TEST_F(Spine, ViewClampKeepsTheWindowOnTheLevel) {
    game.viewX = 60;
    game.viewY = -3;
    clampView();
    // The window is 20 by 15 cells on a 64 by 64 level, so the corner stops at 64 - 20 = 44 and 64
    // - 15 = 49.
    EXPECT_EQ(game.viewX, 44);
    EXPECT_EQ(game.viewY, 0);
    game.viewX = -1;
    game.viewY = 50;
    clampView();
    EXPECT_EQ(game.viewX, 0);
    EXPECT_EQ(game.viewY, 49);
}

TEST_F(Spine, PeriodicBlocksRunOnFramesOneThirtyOneAndSixtyOneAfterTheCounterIsReset) {
    // Level advancement is the 30-frame block easiest to watch: a unit with
    // plenty of experience rises one level on each frame that runs it.
    units[500].xp = 1000000;
    game.inGame = 1;
    game.frameCounter = 0;
    std::vector<uint32_t> risesOn;
    for (int frame = 1; frame <= 70; ++frame) {
        const int before = units[500].xpLevel;
        runFrame();
        if (units[500].xpLevel != before) risesOn.push_back(game.frameCounter);
    }
    // beginFrame counts before the blocks run, so the first frame is 1, not 0. The next run after
    // 61 would be 91, past the 70 frames driven.
    EXPECT_EQ(risesOn, (std::vector<uint32_t>{1, 31, 61}));
}
