// The world: every table the rules read and write, the generator's scratch,
// and the one list of the blocks it is made of. A saved world is the byte
// image of the saved blocks, in the order listed here; everything that
// saves, loads, checks, empties, hashes or snapshots the world walks this
// list, so a new table or a change of a record's size is made here alone.
#pragma once
#include <cstdint>

#include "base/config.h"
#include "base/game_state.h"
#include "base/item.h"
#include "base/rooms.h"
#include "base/unit.h"
#include "base/world_parts.h"

// What the generator keeps between its steps.
struct GenerationScratch {
    int32_t roomCount;     // rooms made so far by the current generation: the next room's index
    int32_t stagedWidth;   // staged size of the template last sized or staged
    int32_t stagedHeight;
};

struct World {
    uint8_t* terrain = nullptr;           // levelCount x cellsPerLevel cell codes
    Unit* units = nullptr;                // unitCapacity
    int32_t* firstRoomOfLevel = nullptr;  // levelCount + 1 entries
    int32_t* roomEndOfLevel = nullptr;    // levelCount + 1 entries
    Room* rooms = nullptr;                // roomCapacity
    Structure* structures = nullptr;      // structureCapacity
    Item* items = nullptr;                // itemCapacity
    uint8_t* markGrid = nullptr;          // like terrain; occupancy marks of the path search
    uint8_t* stagingGrid = nullptr;       // templateSide x templateSide
    GenerationScratch scratch = {};
};
extern World world;

// The blocks in file order: the saved ones first, then those no save holds.
enum WorldBlock : int {
    blockTerrain,
    blockUnits,
    blockFirstRoomOfLevel,
    blockRoomEndOfLevel,
    blockRooms,
    blockStructures,
    blockItems,
    blockHandFull,
    blockFrameCounter,
    blockWorldSeed,
    savedBlockCount,
    blockMarks = savedBlockCount,
    blockStaging,
    blockScratch,
    worldBlockTotal
};

// A table is memory the world owns, made at start-up; a record lives in the
// World itself; both are emptied for every new world. A game field lives in
// the game-state record and is set by whoever starts or loads a world.
enum class BlockKind : uint8_t { table, record, gameField };

struct WorldBlockInfo {
    WorldBlock block;
    const char* name;        // short and stable: reports name blocks by it
    WorldPart part;
    BlockKind kind;
    int64_t recordBytes;     // one entry of a table; the whole block otherwise
    int64_t bytes;           // in memory
    int64_t savedBytes;      // in a saved world; 0 for a block no save holds
    void* (*data)();         // where its bytes are now (nullptr for a table before start-up)
    void (*place)(void*);    // a table's new memory; nullptr for the others
};

#define ORV_WORLD_TABLE(id, name, part, member, count, saved)                                                  \
    WorldBlockInfo {                                                                                          \
        id, name, part, BlockKind::table, int64_t(sizeof *World{}.member),                                    \
            int64_t(count) * int64_t(sizeof *World{}.member), int64_t(saved) * int64_t(sizeof *World{}.member), \
            []() -> void* { return world.member; },                                                           \
            [](void* at) { world.member = static_cast<decltype(World::member)>(at); }                          \
    }
#define ORV_WORLD_SCALAR(id, name, field)                                                                      \
    WorldBlockInfo {                                                                                          \
        id, name, partScalars, BlockKind::gameField, int64_t(sizeof game.field), int64_t(sizeof game.field),  \
            int64_t(sizeof game.field), []() -> void* { return &game.field; }, nullptr                        \
    }

inline constexpr int64_t gridCells = int64_t(levelCount) * cellsPerLevel;

inline constexpr WorldBlockInfo worldBlocks[worldBlockTotal] = {
    // The last cell of level 9 has never been part of a save.
    ORV_WORLD_TABLE(blockTerrain, "terrain", partTerrain, terrain, gridCells, gridCells - 1),
    ORV_WORLD_TABLE(blockUnits, "units", partUnits, units, unitCapacity, unitCapacity),
    // Every level's run is saved, not the end marker after the last.
    ORV_WORLD_TABLE(blockFirstRoomOfLevel, "firstRooms", partRooms, firstRoomOfLevel, levelCount + 1, levelCount),
    ORV_WORLD_TABLE(blockRoomEndOfLevel, "roomEnds", partRooms, roomEndOfLevel, levelCount + 1, levelCount),
    ORV_WORLD_TABLE(blockRooms, "rooms", partRooms, rooms, roomCapacity, roomCapacity),
    ORV_WORLD_TABLE(blockStructures, "structures", partStructures, structures, structureCapacity, structureCapacity),
    ORV_WORLD_TABLE(blockItems, "items", partItems, items, itemCapacity, itemCapacity),
    ORV_WORLD_SCALAR(blockHandFull, "handFull", handFull),
    ORV_WORLD_SCALAR(blockFrameCounter, "frameCounter", frameCounter),
    ORV_WORLD_SCALAR(blockWorldSeed, "worldSeed", worldSeed),
    ORV_WORLD_TABLE(blockMarks, "marks", partTerrain, markGrid, gridCells, 0),
    ORV_WORLD_TABLE(blockStaging, "staging", partTerrain, stagingGrid, templateSide * templateSide, 0),
    WorldBlockInfo{blockScratch, "scratch", partScalars, BlockKind::record, int64_t(sizeof(GenerationScratch)),
                   int64_t(sizeof(GenerationScratch)), 0, []() -> void* { return &world.scratch; }, nullptr},
};
#undef ORV_WORLD_TABLE
#undef ORV_WORLD_SCALAR

inline constexpr const WorldBlockInfo& worldBlock(WorldBlock block) { return worldBlocks[block]; }

// Told of each table cleared by handing its pages back to the system, a
// change that no write into the table makes: a watch on the tables' writes
// (the recorder's hash) must not miss it. Told too, before a load writes a
// table from one end to the other, so that the watch opens it at once
// instead of catching the write page by page, and before a table's memory
// goes back to the system, so that the watch lets go of it while it is ours.
enum class TableChange { cleared, rewritten, released };
using TableChangeHook = void (*)(WorldBlock block, TableChange change);
void setTableChangeHook(TableChangeHook hook);
void noteTableCleared(WorldBlock block);
void noteTableRewritten(WorldBlock block);
void noteTableReleased(WorldBlock block);

// Where each saved block begins in a saved world, and where the image ends.
struct SavedBlockOffsets {
    int64_t at[savedBlockCount + 1];
};
inline constexpr SavedBlockOffsets savedBlockOffsets = [] {
    SavedBlockOffsets offsets{};
    for (int b = 0; b < savedBlockCount; ++b) offsets.at[b + 1] = offsets.at[b] + worldBlocks[b].savedBytes;
    return offsets;
}();
// A saved block's offset (savedBlockCount: the image's end).
inline constexpr int64_t worldBlockOffset(WorldBlock block) { return savedBlockOffsets.at[block]; }
// Bytes of a saved world.
inline constexpr int64_t worldImageSize() { return worldBlockOffset(savedBlockCount); }
// Bytes of the terrain block, the first of the image.
inline constexpr int64_t worldTerrainSize() { return worldBlocks[blockTerrain].savedBytes; }
inline void* worldBlockData(WorldBlock block) { return worldBlocks[block].data(); }

// The list is the enumeration, in order; the saved blocks come first and are
// the tables' own bytes from their start.
inline constexpr bool blocksInOrder() {
    for (int b = 0; b < worldBlockTotal; ++b) {
        if (worldBlocks[b].block != b) return false;
        if ((b < savedBlockCount) != (worldBlocks[b].savedBytes > 0)) return false;
        if (worldBlocks[b].savedBytes > worldBlocks[b].bytes) return false;
    }
    return true;
}
static_assert(blocksInOrder());
static_assert(worldImageSize() == 30279451, "the slot file's layout");
