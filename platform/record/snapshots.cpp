/*
 * Copies the world's tables and records into a snapshot and writes them back. Tables are cut into
 * pieces that successive snapshots share while their bytes stay the same, and an all-zero piece is
 * held as a null pointer. Records are copied whole, end to end, into one run of bytes. Taking and
 * restoring use the same two walkers, so position alone tells which bytes belong where.
 */
#include "platform/record/snapshots.h"

#include <algorithm>
#include <cstring>

#include "base/kept_records.h"
#include "base/world.h"

namespace {
bool allZero(const uint8_t* bytes, size_t count) {
    // Word by word: the tables are mostly empty, and this is most of the time a snapshot takes.
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= count; at += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, bytes + at, sizeof word);
        if (word) return false;
    }
    // The tail shorter than a word: of 20 bytes, the loop above tests 16 and this one the last 4.
    for (; at < count; ++at)
        if (bytes[at]) return false;
    return true;
}

// Calls visit(bytes, length) for every piece of every table, in order.
template <class Visit>
void eachTablePiece(Visit visit) {
    for (const WorldBlockInfo& block : worldBlocks) {
        if (block.kind != BlockKind::table) continue;
        auto* const bytes = static_cast<uint8_t*>(block.data());
        const auto size = static_cast<size_t>(block.bytes);
        // A piece never spans two tables; a table two and a half pieces long gives three visits,
        // the last of half length.
        for (size_t at = 0; at < size; at += snapshotPieceBytes)
            visit(bytes + at, std::min(snapshotPieceBytes, size - at));
    }
}

// Record blocks come first, then the kept records. Their order, number and sizes must be the same
// at restore as when the snapshot was taken, since no lengths are stored.
template <class Visit>
void eachRecord(Visit visit) {
    for (const WorldBlockInfo& block : worldBlocks)
        if (block.kind == BlockKind::record) visit(block.data(), static_cast<size_t>(block.bytes));
    for (int i = 0; i < keptRecordCount(); ++i) visit(keptRecord(i).data, keptRecord(i).bytes);
}
}  // namespace

GameSnapshot takeGameSnapshot(const GameSnapshot* previous) {
    GameSnapshot snapshot;
    size_t index = 0;
    eachTablePiece([&](const uint8_t* bytes, size_t length) {
        std::shared_ptr<const SnapshotPiece> piece;
        const std::shared_ptr<const SnapshotPiece>* before =
            previous && index < previous->pieces.size() ? &previous->pieces[index] : nullptr;
        // A piece that was zero last time is null here and falls through to the zero test. Sharing
        // the pointer keeps the bytes alive after the previous snapshot is gone.
        if (before && *before && std::memcmp(before->get()->data(), bytes, length) == 0) {
            piece = *before;
        } else if (!allZero(bytes, length)) {
            auto copy = std::make_shared<SnapshotPiece>();
            std::memcpy(copy->data(), bytes, length);
            piece = std::move(copy);
            // Counts newly copied pieces at full size, even a short last one; shared pieces and
            // records are left out.
            snapshot.ownBytes += snapshotPieceBytes;
        }
        snapshot.pieces.push_back(std::move(piece));
        ++index;
    });
    eachRecord([&](const void* data, size_t bytes) {
        const auto* from = static_cast<const uint8_t*>(data);
        snapshot.records.insert(snapshot.records.end(), from, from + bytes);
    });
    return snapshot;
}

void restoreGameSnapshot(const GameSnapshot& snapshot) {
    size_t index = 0;
    eachTablePiece([&](uint8_t* bytes, size_t length) {
        const SnapshotPiece* piece = snapshot.pieces[index++].get();
        // Compared before written: a table watched for writes pays only for
        // the pieces that really change.
        if (piece) {
            if (std::memcmp(bytes, piece->data(), length) != 0) std::memcpy(bytes, piece->data(), length);
        } else if (!allZero(bytes, length)) {
            std::memset(bytes, 0, length);
        }
    });
    size_t at = 0;
    eachRecord([&](void* data, size_t bytes) {
        std::memcpy(data, snapshot.records.data() + at, bytes);
        at += bytes;
    });
}
