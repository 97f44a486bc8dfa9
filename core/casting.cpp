#include "core/blocks.h"

// No spells yet.
void castingBlock() {}
