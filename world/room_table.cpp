#include "world/room_table.h"

// Not written yet.
int roomAt(int, int, int) { return -1; }
int findFreeStructure() { return -1; }
