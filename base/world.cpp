/*
 * Defines the world's tables and passes notices of changed blocks to a single hook; setting
 * another replaces it, and null silences them.
 */
#include "base/world.h"

World world;

namespace {
TableChangeHook tableChanged = nullptr;
}

void setTableChangeHook(TableChangeHook hook) { tableChanged = hook; }
void noteTableCleared(WorldBlock block) {
    if (tableChanged) tableChanged(block, TableChange::cleared);
}
void noteTableRewritten(WorldBlock block) {
    if (tableChanged) tableChanged(block, TableChange::rewritten);
}
void noteTableReleased(WorldBlock block) {
    if (tableChanged) tableChanged(block, TableChange::released);
}
