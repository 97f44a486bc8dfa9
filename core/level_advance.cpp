#include "core/blocks.h"

// Units do not rise in level yet.
void advanceLevels() {}
