#include "base/world_hash.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"

#ifndef ORV_VERSION
#define ORV_VERSION "unknown"
#endif

namespace {
constexpr uint64_t prime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t prime2 = 0xC2B2AE3D27D4EB4Full;

constexpr uint64_t rotate(uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }
constexpr uint64_t lane(uint64_t state, uint64_t word) { return rotate(state + word * prime2, 31) * prime1; }

struct Block {
    const void* data;
    uint64_t size;
};
constexpr int blocksPerPart = 3;

// The blocks of each part, in order; the small parts are copied into `scratch`.
int partBlocks(int part, Block (&blocks)[blocksPerPart], int32_t (&scratch)[16]) {
    const uint64_t grid = static_cast<uint64_t>(levelCount) * cellsPerLevel;
    const uint64_t levelRuns = sizeof(int32_t) * (levelCount + 1);
    switch (part) {
        case partUnits: blocks[0] = {units, sizeof(Unit) * unitCapacity}; return 1;
        case partItems: blocks[0] = {items, sizeof(Item) * itemCapacity}; return 1;
        case partRooms:
            blocks[0] = {rooms, sizeof(Room) * roomCapacity};
            blocks[1] = {firstRoomOfLevel, levelRuns};
            blocks[2] = {roomEndOfLevel, levelRuns};
            return 3;
        case partStructures: blocks[0] = {structures, sizeof(Structure) * structureCapacity}; return 1;
        case partTerrain:
            blocks[0] = {terrain, grid};
            blocks[1] = {markGrid, grid};
            return 2;
        case partScalars:
            static_assert(sizeof(GameState) == 16 * sizeof(int32_t), "the game state is plain 32-bit fields");
            blocks[0] = {&game, sizeof game};
            return 1;
        case partSettings: {
            // Field by field: the record has padding.
            const int32_t changed[] = {settings.templateRotation, settings.fullscreen,    settings.windowScale,
                                       settings.inventoryX,       settings.inventoryY,    settings.menuSelection,
                                       settings.wallGapAttempts,  settings.surfaceWorlds};
            std::memcpy(scratch, changed, sizeof changed);
            blocks[0] = {scratch, sizeof changed};
            return 1;
        }
        default: return 0;
    }
}
}  // namespace

// Four independent lanes over 32-byte pieces keep the multiplier busy: the
// whole world (some 30 MB) goes through at the speed memory delivers it.
uint64_t hashBytes(const void* data, uint64_t size, uint64_t seed) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint64_t a = seed + prime1, b = seed + prime2, c = seed, d = seed - prime1;
    uint64_t at = 0;
    for (; at + 32 <= size; at += 32) {
        uint64_t words[4];
        std::memcpy(words, bytes + at, sizeof words);
        a = lane(a, words[0]);
        b = lane(b, words[1]);
        c = lane(c, words[2]);
        d = lane(d, words[3]);
    }
    uint64_t h = rotate(a, 1) + rotate(b, 7) + rotate(c, 12) + rotate(d, 18) + size;
    for (; at < size; ++at) h = (h ^ bytes[at]) * prime1;
    h ^= h >> 33;
    h *= prime2;
    h ^= h >> 29;
    return h;
}

const char* worldPartName(int part) {
    static const char* const names[worldPartCount] = {"units",   "items",   "rooms",   "structures",
                                                      "terrain", "scalars", "settings"};
    return part >= 0 && part < worldPartCount ? names[part] : "?";
}

WorldHashes worldHashes() {
    WorldHashes hashes;
    if (!terrain || !markGrid || !units || !items || !rooms || !structures || !firstRoomOfLevel || !roomEndOfLevel)
        return hashes;
    for (int part = 0; part < worldPartCount; ++part) {
        Block blocks[blocksPerPart];
        int32_t scratch[16];
        const int count = partBlocks(part, blocks, scratch);
        // A part's hash is that of its pieces' hashes, block after block.
        static std::vector<uint64_t> pieces;
        pieces.clear();
        for (int b = 0; b < count; ++b) {
            const auto* bytes = static_cast<const uint8_t*>(blocks[b].data);
            for (uint64_t at = 0; at < blocks[b].size; at += hashPieceBytes)
                pieces.push_back(hashBytes(bytes + at, std::min(hashPieceBytes, blocks[b].size - at), 0));
        }
        const uint64_t h = hashBytes(pieces.data(), sizeof(uint64_t) * pieces.size(), static_cast<uint64_t>(part) + 1);
        hashes.part[part] = h;
    }
    return hashes;
}

uint64_t worldHash() {
    const WorldHashes hashes = worldHashes();
    return hashBytes(hashes.part, sizeof hashes.part, 0);
}

uint64_t savedLayoutFingerprint() {
    const int64_t layout[] = {sizeof(Unit),      unitCapacity,      sizeof(Item), itemCapacity,
                              sizeof(Room),      roomCapacity,      sizeof(Structure), structureCapacity,
                              levelCount,        cellsPerLevel,     sizeof(GameState)};
    return hashBytes(layout, sizeof layout, 0);
}

const char* gameVersion() { return ORV_VERSION; }
