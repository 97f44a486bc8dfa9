#include "core/blocks.h"

// The party takes no orders yet.
void stairsAndUseBlock() {}
void weaponCursorBlock() {}
void poolGoldBlock() {}
void moveOrderBlock() {}
void recallBlock() {}
