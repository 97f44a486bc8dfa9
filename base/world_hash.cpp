/*
 * Turns the live world into one 64-bit hash per part. For each part, worldHashes asks partSources
 * for the byte ranges to cover, cuts each range into pieces, hashes the pieces and then hashes the
 * list of their hashes. worldHash folds the part hashes into one number, and
 * savedLayoutFingerprint runs the same mix over block sizes instead of contents. The order of
 * blocks, pieces and settings enters the result, so reordering them changes the hashes.
 */
#include "base/world_hash.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/config.h"
#include "base/game_state.h"
#include "base/world.h"

#ifndef ORV_VERSION
#define ORV_VERSION "unknown"
#endif

namespace {
constexpr uint64_t prime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t prime2 = 0xC2B2AE3D27D4EB4Full;

constexpr uint64_t rotate(uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }
constexpr uint64_t lane(uint64_t state, uint64_t word) { return rotate(state + word * prime2, 31) * prime1; }

// The settings the game changes, field by field: the record has padding.
struct ChangedSettings {
    int32_t field[8];
};
ChangedSettings changedSettings() {
    return {{settings.templateRotation, settings.fullscreen, settings.windowScale, settings.inventoryX, settings.inventoryY,
             settings.menuSelection, settings.wallGapAttempts, settings.surfaceWorlds}};
}

// Static storage, because partSources hands out a pointer to it that must outlive the call.
ChangedSettings settingsAsHashed;
}  // namespace

int partSources(int part, HashSource (&sources)[partSourceCapacity]) {
    int count = 0;
    // The game-state record is hashed whole, its saved fields with it.
    for (const WorldBlockInfo& block : worldBlocks)
        if (block.part == part && block.kind != BlockKind::gameField && count < partSourceCapacity)
            sources[count++] = {block.block, block.data(), static_cast<uint64_t>(block.bytes)};
    if (part == partScalars) {
        // With no padding in the record, equal fields always give equal bytes, so hashing it whole
        // is sound.
        static_assert(sizeof(GameState) == 16 * sizeof(int32_t), "the game state is plain 32-bit fields");
        sources[count++] = {-1, &game, sizeof game};
    }
    if (part == partSettings) {
        settingsAsHashed = changedSettings();
        sources[count++] = {-1, &settingsAsHashed, sizeof settingsAsHashed};
    }
    return count;
}

// Four independent lanes over 32-byte pieces keep the multiplier busy: the
// whole world (some 30 MB) goes through at the speed memory delivers it.
uint64_t hashBytes(const void* data, uint64_t size, uint64_t seed) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint64_t a = seed + prime1, b = seed + prime2, c = seed, d = seed - prime1;
    uint64_t at = 0;
    // A 100-byte input takes three rounds here (96 bytes) and leaves four bytes for the loop
    // below; a full 4096-byte piece takes 128 rounds and leaves none.
    for (; at + 32 <= size; at += 32) {
        uint64_t words[4];
        // Copied because the data need not be aligned for 64-bit reads.
        std::memcpy(words, bytes + at, sizeof words);
        a = lane(a, words[0]);
        b = lane(b, words[1]);
        c = lane(c, words[2]);
        d = lane(d, words[3]);
    }
    // Each lane gets its own rotation, so swapping the contents of two lanes does not cancel out
    // in the sum.
    uint64_t h = rotate(a, 1) + rotate(b, 7) + rotate(c, 12) + rotate(d, 18) + size;
    for (; at < size; ++at) h = (h ^ bytes[at]) * prime1;
    h ^= h >> 33;
    h *= prime2;
    h ^= h >> 29;
    return h;
}

const char* worldPartName(int part) { return part >= 0 && part < worldPartCount ? worldPartNames[part] : "?"; }

WorldHashes worldHashes() {
    WorldHashes hashes;
    if (!world.terrain) return hashes;
    // Kept between calls to reuse its memory, so two threads must not run this at once.
    static std::vector<uint64_t> pieces;
    for (int part = 0; part < worldPartCount; ++part) {
        pieces.clear();
        HashSource sources[partSourceCapacity];
        const int count = partSources(part, sources);
        for (int s = 0; s < count; ++s)
            for (uint64_t at = 0; at < sources[s].size; at += hashPieceBytes)
                pieces.push_back(hashPiece(sources[s].data, sources[s].size, at));
        hashes.part[part] = partHashOfPieces(part, pieces.data(), pieces.size());
    }
    return hashes;
}

// Before the tables exist this is the hash of seven zero parts, not zero itself.
uint64_t worldHash() {
    const WorldHashes hashes = worldHashes();
    return hashBytes(hashes.part, sizeof hashes.part, 0);
}

uint64_t savedLayoutFingerprint() {
    // Each saved block's record size and length, and the game-state record
    // whose fields the hashes of a recording take in.
    int64_t layout[2 * savedBlockCount + 1];
    for (int b = 0; b < savedBlockCount; ++b) {
        layout[2 * b] = worldBlocks[b].recordBytes;
        layout[2 * b + 1] = worldBlocks[b].savedBytes;
    }
    layout[2 * savedBlockCount] = sizeof(GameState);
    return hashBytes(layout, sizeof layout, 0);
}

const char* gameVersion() { return ORV_VERSION; }
