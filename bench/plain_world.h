// The plain baselines the world benchmarks time the game against: a reset
// that writes every table through, and the plain build of the dungeons put
// into the game's tables so that the party and the monsters can follow.
#pragma once
#include <cstring>

#include "base/world.h"
#include "rules/catalogue.h"
#include "tests/generation_literal.h"

inline void plainResetWorld() {
    for (const WorldBlockInfo& block : worldBlocks)
        if (block.kind == BlockKind::table) std::memset(block.data(), 0, static_cast<size_t>(block.bytes));
    world.scratch = GenerationScratch{};
    buildCatalogue();
    stockStartingItems();
}

inline void plainDungeons(uint32_t seed, int wallGapAttempts) {
    literal::Dungeons plain(seed);
    plain.generate();
    plain.openWallGaps(wallGapAttempts);
    std::memcpy(world.terrain, plain.terrain.data(), plain.terrain.size());
    const std::vector<uint8_t> roomTable = plain.roomTable();
    std::memcpy(world.rooms, roomTable.data(), roomTable.size());
    std::memcpy(world.firstRoomOfLevel, plain.firstRoomOfLevel, sizeof plain.firstRoomOfLevel);
    std::memcpy(world.roomEndOfLevel, plain.roomEndOfLevel, sizeof plain.roomEndOfLevel);
}
