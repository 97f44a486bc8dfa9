// The generator against its plain transcription over many seeds and both
// wall-gap counts: the same levels, rooms, per-level runs and random state.
#include <cstring>
#include <vector>

#include "generation_literal.h"
#include "test_support.h"
#include "world/generator.h"

namespace {
// Builds each world twice from one seed, with the generator and with its literal transcription,
// and demands identical results. Both builds leave their work in the same globals, so snapshot()
// copies the first out before the second resets them, and expectSame() compares the copies. Each
// build needs its own reset and reseed, because the draws of the first have already moved the
// shared random state.
struct Built {
    std::vector<uint8_t> cells;
    std::vector<Room> roomRows;
    std::vector<int32_t> firsts, ends;
    int count;
    uint32_t random;
    int width, height, rotation;
};

Built snapshot() {
    return {std::vector<uint8_t>(terrain, terrain + levelCount * cellsPerLevel),
            std::vector<Room>(rooms, rooms + roomCapacity),
            std::vector<int32_t>(firstRoomOfLevel, firstRoomOfLevel + levelCount + 1),
            std::vector<int32_t>(roomEndOfLevel, roomEndOfLevel + levelCount + 1),
            roomCount,
            randomState,
            stagedWidth,
            stagedHeight,
            settings.templateRotation};
}

void expectSame(const Built& game, const Built& plain, uint32_t seed) {
    EXPECT_TRUE(game.cells == plain.cells) << "seed " << seed << ": terrain differs";
    // The bytes of the whole table are compared, so rows past roomCount must match too.
    EXPECT_EQ(0, std::memcmp(game.roomRows.data(), plain.roomRows.data(), sizeof(Room) * roomCapacity))
        << "seed " << seed << ": rooms differ";
    EXPECT_EQ(game.firsts, plain.firsts) << "seed " << seed;
    EXPECT_EQ(game.ends, plain.ends) << "seed " << seed;
    EXPECT_EQ(game.count, plain.count) << "seed " << seed;
    // Catches draws that left no mark on the terrain, such as a failed attempt made by one build
    // only.
    EXPECT_EQ(game.random, plain.random) << "seed " << seed << ": a different number of draws";
    EXPECT_EQ(game.width, plain.width) << "seed " << seed;
    EXPECT_EQ(game.height, plain.height) << "seed " << seed;
    EXPECT_EQ(game.rotation, plain.rotation) << "seed " << seed;
}

class GenerationDifferential : public WorldTest {};

TEST_F(GenerationDifferential, SameWorldsAsThePlainBuild) {
    for (uint32_t seed : {0u, 1u, 2u, 77u, 255u, 4242u, 123456789u, 0xFFFFFFFFu}) {
        for (int gaps : {9600, 3000}) {
            // Set ahead of both builds, so the two wall-gap passes make the same number of probes.
            settings.wallGapAttempts = gaps;
            resetWorld();
            seedRandom(seed);
            generateDungeons(32, 32, 1, 9, 63, 500);
            openWallGaps();
            const Built game = snapshot();

            literal::resetWorld();
            seedRandom(seed);
            literal::generateDungeons();
            literal::openWallGaps();
            expectSame(game, snapshot(), seed);
        }
    }
}
}  // namespace
