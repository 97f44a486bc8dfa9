// The generator against its plain transcription over many seeds and both
// wall-gap counts: the same levels, rooms, per-level runs and random state.
#include <vector>

#include "generation_literal.h"
#include "test_support.h"
#include "world/generator.h"

namespace {
// Every block of the world, by name, and what else the generator changes.
struct Built {
    std::vector<std::vector<uint8_t>> blocks;
    uint32_t random;
    int rotation;
};

Built snapshot() {
    Built built{{}, randomState, settings.templateRotation};
    for (const WorldBlockInfo& block : worldBlocks) {
        const auto* bytes = static_cast<const uint8_t*>(block.data());
        built.blocks.emplace_back(bytes, bytes + block.bytes);
    }
    return built;
}

void expectSame(const Built& game, const Built& plain, uint32_t seed) {
    for (const WorldBlockInfo& block : worldBlocks)
        EXPECT_TRUE(game.blocks[block.block] == plain.blocks[block.block]) << "seed " << seed << ": " << block.name << " differ";
    EXPECT_EQ(game.random, plain.random) << "seed " << seed << ": a different number of draws";
    EXPECT_EQ(game.rotation, plain.rotation) << "seed " << seed;
}

class GenerationDifferential : public WorldTest {};

TEST_F(GenerationDifferential, SameWorldsAsThePlainBuild) {
    for (uint32_t seed : {0u, 1u, 2u, 77u, 255u, 4242u, 123456789u, 0xFFFFFFFFu}) {
        for (int gaps : {9600, 3000}) {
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
