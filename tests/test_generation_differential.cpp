// The generator against its plain transcription over many seeds and both
// wall-gap counts: the same levels, rooms, per-level runs, random state and
// last orientation; nothing else of the world touched; and a world reset
// after a whole world leaves what the first reset left.
#include <cstring>
#include <vector>

#include "base/random.h"
#include "base/world.h"
#include "generation_literal.h"
#include "test_support.h"
#include "world/generator.h"

namespace {
std::vector<uint8_t> bytesOf(WorldBlock block) {
    const WorldBlockInfo& info = worldBlocks[block];
    const auto* bytes = static_cast<const uint8_t*>(info.data());
    return {bytes, bytes + info.bytes};
}

std::vector<std::vector<uint8_t>> everyBlock() {
    std::vector<std::vector<uint8_t>> blocks;
    for (const WorldBlockInfo& block : worldBlocks) blocks.push_back(bytesOf(block.block));
    return blocks;
}

class GenerationDifferential : public WorldTest {};

TEST_F(GenerationDifferential, SameWorldsAsThePlainBuild) {
    resetWorld();
    const std::vector<std::vector<uint8_t>> firstReset = everyBlock();
    for (uint32_t seed : {0u, 1u, 2u, 77u, 255u, 4242u, 123456789u, 0xFFFFFFFFu}) {
        for (int gaps : {oldOneGapAttempts, oldTwoGapAttempts}) {
            settings.wallGapAttempts = gaps;
            // Over the world of the seed before.
            resetWorld();
            const std::vector<std::vector<uint8_t>> reset = everyBlock();
            for (const WorldBlockInfo& block : worldBlocks)
                EXPECT_TRUE(reset[block.block] == firstReset[block.block]) << "seed " << seed << ": the reset left " << block.name;
            seedRandom(seed);
            generateDungeons(worldDungeons);
            openWallGaps();

            literal::Dungeons plain(seed);
            plain.generate();
            plain.openWallGaps(gaps);
            EXPECT_TRUE(bytesOf(blockTerrain) == plain.terrain) << "seed " << seed << " gaps " << gaps << ": terrain";
            EXPECT_TRUE(bytesOf(blockRooms) == plain.roomTable()) << "seed " << seed << " gaps " << gaps << ": rooms";
            for (int level = 0; level < levelCount; ++level) {
                EXPECT_EQ(firstRoomOfLevel[level], plain.firstRoomOfLevel[level]) << "seed " << seed << " level " << level;
                EXPECT_EQ(roomEndOfLevel[level], plain.roomEndOfLevel[level]) << "seed " << seed << " level " << level;
            }
            EXPECT_EQ(randomState, plain.state) << "seed " << seed << ": a different number of draws";
            EXPECT_EQ(settings.templateRotation, plain.lastRotation) << "seed " << seed;
            // The generator's own scratch aside, the rest of the world is as reset.
            for (const WorldBlockInfo& block : worldBlocks) {
                if (block.block == blockTerrain || block.block == blockRooms || block.block == blockFirstRoomOfLevel ||
                    block.block == blockRoomEndOfLevel || block.block == blockStaging || block.block == blockScratch)
                    continue;
                EXPECT_TRUE(bytesOf(block.block) == reset[block.block]) << "seed " << seed << ": " << block.name << " changed";
            }
            EXPECT_EQ(firstRoomOfLevel[levelCount], 0) << "the end marker after the last level";
            EXPECT_EQ(roomEndOfLevel[levelCount], 0);
        }
    }
}
}  // namespace
