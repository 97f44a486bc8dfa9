/*
 * Chains one 64-bit hash through the world tables, the game state and the changing settings. Each
 * result seeds the next call, so the order of the pieces shapes the final value as much as their
 * contents, and reordering the calls makes earlier fingerprints incomparable.
 */
#include "base/world_hash.h"

#include <cstring>

#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"

namespace {
constexpr uint64_t prime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t prime2 = 0xC2B2AE3D27D4EB4Full;

// bits must stay within 1..63, as a shift by 64 is undefined.
constexpr uint64_t rotate(uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }
constexpr uint64_t lane(uint64_t state, uint64_t word) { return rotate(state + word * prime2, 31) * prime1; }
}  // namespace

// Four independent lanes over 32-byte pieces keep the multiplier busy: the
// whole world (some 30 MB) goes through at the speed memory delivers it.
uint64_t hashBytes(const void* data, uint64_t size, uint64_t seed) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint64_t a = seed + prime1, b = seed + prime2, c = seed, d = seed - prime1;
    uint64_t at = 0;
    for (; at + 32 <= size; at += 32) {
        uint64_t words[4];
        // memcpy reads the words from any address, so data need not be aligned to 8 bytes.
        std::memcpy(words, bytes + at, sizeof words);
        a = lane(a, words[0]);
        b = lane(b, words[1]);
        c = lane(c, words[2]);
        d = lane(d, words[3]);
    }
    // A different rotation for each lane keeps swapped lanes from giving the same sum.
    uint64_t h = rotate(a, 1) + rotate(b, 7) + rotate(c, 12) + rotate(d, 18) + size;
    // Takes the last 0 to 31 bytes singly; the 24 bytes of settings go through here alone.
    for (; at < size; ++at) h = (h ^ bytes[at]) * prime1;
    // Multiplication carries changes only upward, so these shifts bring the high bits back down
    // into the low ones.
    h ^= h >> 33;
    h *= prime2;
    h ^= h >> 29;
    return h;
}

uint64_t worldHash() {
    if (!terrain || !markGrid || !units || !items || !rooms || !structures || !firstRoomOfLevel || !roomEndOfLevel) return 0;
    const uint64_t grid = static_cast<uint64_t>(levelCount) * cellsPerLevel;
    uint64_t h = hashBytes(terrain, grid, 1);
    h = hashBytes(markGrid, grid, h);
    h = hashBytes(units, sizeof(Unit) * unitCapacity, h);
    h = hashBytes(structures, sizeof(Structure) * structureCapacity, h);
    h = hashBytes(items, sizeof(Item) * itemCapacity, h);
    h = hashBytes(rooms, sizeof(Room) * roomCapacity, h);
    h = hashBytes(firstRoomOfLevel, sizeof(int32_t) * (levelCount + 1), h);
    h = hashBytes(roomEndOfLevel, sizeof(int32_t) * (levelCount + 1), h);
    // Sixteen 4-byte fields leave no room for padding, whose stray bytes could make equal states
    // hash differently. A new field must raise the count here.
    static_assert(sizeof(GameState) == 16 * sizeof(int32_t), "the game state is plain 32-bit fields");
    h = hashBytes(&game, sizeof game, h);
    // The settings the game changes, field by field: the record has padding.
    const int32_t changed[] = {settings.templateRotation, settings.windowScale, settings.inventoryX,
                               settings.inventoryY, settings.menuSelection, settings.wallGapAttempts};
    // fullscreen is not among the values, so runs that differ only in it still agree.
    return hashBytes(changed, sizeof changed, h);
}
