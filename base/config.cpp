/*
 * Defines the one settings record and registers it for replay snapshots.
 */
#include "base/config.h"

#include "base/kept_records.h"

Settings settings;
namespace {
[[maybe_unused]] const bool kept = keepWithSnapshots(settings);
}
