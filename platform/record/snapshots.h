// The replayed game as it stood between two turns, kept in memory so that a
// replay can go back: the world's tables in pieces of 4 KB, its records,
// and the records kept with it (base/kept_records.h). A piece of zeros is
// kept as none, and a piece unchanged since the snapshot before shares that
// one's bytes, so a snapshot costs about what the turns since then wrote.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

inline constexpr size_t snapshotPieceBytes = 4096;
using SnapshotPiece = std::array<uint8_t, snapshotPieceBytes>;

struct GameSnapshot {
    // Every table's pieces, the tables in the world's block order; null for zeros.
    std::vector<std::shared_ptr<const SnapshotPiece>> pieces;
    std::vector<uint8_t> records;  // the world's records, then the kept records
    size_t ownBytes = 0;           // bytes of the pieces this snapshot was the first to keep
};

// The game now; `previous` (may be null) lends the pieces that did not change.
GameSnapshot takeGameSnapshot(const GameSnapshot* previous);
// The game back as it was; only the pieces that differ are written. The
// tables must be the ones the snapshot was taken of.
void restoreGameSnapshot(const GameSnapshot& snapshot);
