#include "base/world.h"

World world;

namespace {
TableClearedHook tableCleared = nullptr;
}

void setTableClearedHook(TableClearedHook hook) { tableCleared = hook; }
void noteTableCleared(WorldBlock block) {
    if (tableCleared) tableCleared(block);
}
