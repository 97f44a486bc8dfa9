// Looking things up in the room and structure tables.
#pragma once

// Lowest room index on `level` whose rectangle holds (x, y); -1 if none.
int roomAt(int x, int y, int level);
// Lowest structure slot not in use; -1 if all are.
int findFreeStructure();
