/*
 * Holds the generator's whole state, so a restored snapshot repeats the same draws.
 */
#include "base/random.h"

#include "base/kept_records.h"

uint32_t randomState = 0;
namespace {
[[maybe_unused]] const bool kept = keepWithSnapshots(randomState);
}
