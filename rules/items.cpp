#include "rules/items.h"

// Not written yet.
void copyItem(int, int) {}
int freeInventorySlot(int) { return -1; }
