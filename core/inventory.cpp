#include "core/blocks.h"

// There is no inventory screen yet.
void inventoryBlock() {}
