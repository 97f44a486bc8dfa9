// Fingerprints of the world: every table the rules read or write, the
// game-state record and the settings the game changes, kept per part so that
// a replay which parts from its recording can say which part went first. The
// flight recorder keeps them every few turns.
#pragma once
#include <cstdint>

#include "base/world_parts.h"

// "units", "items", ...: the words a verdict names a part by.
const char* worldPartName(int part);

struct WorldHashes {
    uint64_t part[worldPartCount] = {};
    friend bool operator==(const WorldHashes&, const WorldHashes&) = default;
};

// All zero before the tables exist.
WorldHashes worldHashes();
// The parts in one number.
uint64_t worldHash();
// Each table is hashed in pieces of this many bytes, and a part's hash is the
// hash of its pieces' hashes: a piece that was not written keeps its hash.
inline constexpr uint64_t hashPieceBytes = 4096;

// The same mix over any bytes, for the pieces above.
uint64_t hashBytes(const void* data, uint64_t size, uint64_t seed);

// What a part's hash runs over, in order: the part's blocks as the world
// lists them (`block` the block's index), then for the scalars the game-state
// record and for the settings the ones the game changes (`block` -1). Up to
// partSourceCapacity of them; the settings' bytes stay until the next call.
struct HashSource {
    int block;
    const void* data;
    uint64_t size;
};
inline constexpr int partSourceCapacity = 8;
int partSources(int part, HashSource (&sources)[partSourceCapacity]);
// The hash of the piece of `size` bytes at `data` that begins at byte `at`.
inline uint64_t hashPiece(const void* data, uint64_t size, uint64_t at) {
    return hashBytes(static_cast<const uint8_t*>(data) + at, size - at < hashPieceBytes ? size - at : hashPieceBytes, 0);
}
inline uint64_t piecesOf(uint64_t size) { return (size + hashPieceBytes - 1) / hashPieceBytes; }
// A part's hash from the hashes of its pieces, source after source.
inline uint64_t partHashOfPieces(int part, const uint64_t* pieces, uint64_t count) {
    return hashBytes(pieces, sizeof(uint64_t) * count, static_cast<uint64_t>(part) + 1);
}

// A fingerprint of the saved world's layout (its records' sizes and the
// tables' lengths): two builds that agree on it read each other's worlds.
uint64_t savedLayoutFingerprint();
// The game's version, "1.0.0".
const char* gameVersion();
