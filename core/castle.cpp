#include "core/blocks.h"

// Castles cannot be placed yet.
void castlePlacementBlock() {}
