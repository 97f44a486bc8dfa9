#include "core/blocks.h"

// There is no title menu yet.
void titleMenuBlock() {}
