// Plain records outside the world that a replay's snapshot keeps beside the
// world's tables: the game state, the settings, the random generator, and
// what the player is shown of past turns (the event log, the overlays'
// panels). Each file adds its own record once, at start; a record must be
// plain bytes that the game never points into.
#pragma once
#include <cstddef>
#include <type_traits>

struct KeptRecord {
    void* data;
    size_t bytes;
};

// Returns true, so that a file can add its record in a namespace-scope
// initialiser.
bool keepBytesWithSnapshots(void* data, size_t bytes);
template <class Record>
bool keepWithSnapshots(Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>, "a snapshot copies the record's bytes");
    return keepBytesWithSnapshots(&record, sizeof record);
}
int keptRecordCount();
const KeptRecord& keptRecord(int index);
