#include "base/kept_records.h"

#include <vector>

namespace {
// Made on first use, so that any file's initialiser may add to it.
std::vector<KeptRecord>& records() {
    static std::vector<KeptRecord> kept;
    return kept;
}
}  // namespace

bool keepBytesWithSnapshots(void* data, size_t bytes) {
    records().push_back({data, bytes});
    return true;
}
int keptRecordCount() { return static_cast<int>(records().size()); }
const KeptRecord& keptRecord(int index) { return records()[static_cast<size_t>(index)]; }
