#include "world/carving.h"

#include "base/config.h"
#include "base/random.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "world/generator.h"
#include "world/templates.h"

void stampRoom(int level, int x0, int y0, int pillarCode) {
    for (int y = 0; y < stagedHeight; ++y) {
        for (int x = 0; x < stagedWidth; ++x) {
            int staged = stagingGrid[y * templateSide + x];
            if (staged == stagedFloor)
                terrain[cellIndex(level, x0 + x, y0 + y)] = codeFloor;
            else if (staged == stagedPillar)
                terrain[cellIndex(level, x0 + x, y0 + y)] = static_cast<uint8_t>(pillarCode);
        }
    }
}

bool isAreaAll(int x0, int y0, int x1, int y1, int level, int code) {
    if (x1 < x0 || y1 < y0) return true;
    if (x0 < 0 || y0 < 0 || x1 >= mapSize || y1 >= mapSize) return false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (terrain[cellIndex(level, x, y)] != code) return false;
    return true;
}

bool fillArea(int x0, int y0, int x1, int y1, int level, int code) {
    if (!isAreaAll(x0, y0, x1, y1, level, codeVoid)) return false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) terrain[cellIndex(level, x, y)] = static_cast<uint8_t>(code);
    return true;
}

void recordRoom(int t, int x0, int y0, int level) {
    Room& room = rooms[roomCount];
    room = Room{};
    room.x = static_cast<uint16_t>(x0);
    room.y = static_cast<uint16_t>(y0);
    room.width = static_cast<uint16_t>(stagedWidth);
    room.height = static_cast<uint16_t>(stagedHeight);
    room.level = static_cast<uint16_t>(level);
    room.index = roomCount;
    room.templateNumber = static_cast<uint8_t>(t);
    ++roomCount;
}

namespace {
// The template of an attached room, drawn as the template mode says.
int attachedRoomTemplate(int level) {
    if (roomTemplateMode == 38) return randomBelow(19);
    if (roomTemplateMode == 3 || roomTemplateMode == 5 || roomTemplateMode == 6) return randomBelow(29);
    return rooms[firstRoomOfLevel[level]].templateNumber;
}

int attachedPillarCode() { return roomTemplateMode == 6 ? codePillarMode6 : codePillar; }
}  // namespace

// Every draw happens in a fixed order and a failed test stops the attempt at
// once: the worlds of a seed depend on exactly which draws are made.
bool tryAttachRoom(int level) {
    int r = randomBelow(4);
    settings.templateRotation = r;
    int t = attachedRoomTemplate(level);
    int first = firstRoomOfLevel[level];
    const Room& base = rooms[first + randomBelow(roomCount - first)];
    int px = base.x + randomBelow(base.width);
    int py = base.y + randomBelow(base.height);
    if (!(px > 2 && px < mapSize - 2 && py > 2 && py < mapSize - 2)) return false;

    int jx = px, jy = py, ex = px, ey = py;
    switch (randomBelow(4)) {
        case 0: jy = py + 1; ey = py + 2; break;
        case 1: jy = py - 1; ey = py - 2; break;
        case 2: jx = px + 1; ex = px + 2; break;
        default: jx = px - 1; ex = px - 2; break;
    }
    if (terrain[cellIndex(level, px, py)] != codeFloor || terrain[cellIndex(level, jx, jy)] != codeWall ||
        terrain[cellIndex(level, ex, ey)] != codeWall)
        return false;

    templateSize(t, settings.templateRotation);
    int ox = randomBelow(stagedWidth);
    int oy = randomBelow(stagedHeight);
    // The new room and a one-cell margin around it must be solid rock.
    if (!isAreaAll(ex - ox - 1, ey - oy - 1, ex - ox + stagedWidth, ey - oy + stagedHeight, level, codeWall))
        return false;
    stageTemplate(t, settings.templateRotation);
    if (stagingGrid[oy * templateSide + ox] != stagedFloor) return false;

    int x0 = ex - ox;
    int y0 = ey - oy;
    stampRoom(level, x0, y0, attachedPillarCode());
    recordRoom(t, x0, y0, level);
    terrain[cellIndex(level, jx, jy)] = randomBelow(3) == 1 ? codeDoor : codeFloor;
    return true;
}
