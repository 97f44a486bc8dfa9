#include "base/room_table.h"

#include "base/tables.h"

int roomAt(int x, int y, int level) {
    // The whole table, lowest index first: a loaded or hand-made table need
    // not keep its rooms together. Empty records have width 0 and never match;
    // the level test comes first because it rejects almost every record.
    for (int i = 0; i < roomCapacity; ++i) {
        const Room& room = rooms[i];
        if (room.level != level) continue;
        if (x >= room.x && x < room.x + room.width && y >= room.y && y < room.y + room.height) return i;
    }
    return -1;
}

int findFreeStructure() {
    for (int i = 0; i < structureCapacity; ++i)
        if (structures[i].inUse == 0) return i;
    return -1;
}
