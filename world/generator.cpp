#include "world/generator.h"

#include "base/config.h"
#include "base/random.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "world/carving.h"
#include "world/features.h"
#include "world/templates.h"

namespace {
constexpr int attemptsPerPass = 1000;
constexpr int firstRoomTemplateOfFirstLevel = 13;
}  // namespace

void generateDungeons(const DungeonSettings& dungeons) {
    const int centreX = dungeons.centreX, centreY = dungeons.centreY, firstLevel = dungeons.firstLevel;
    const int squareSide = dungeons.squareSide, attachPasses = dungeons.attachPasses;
    roomCount = 0;
    int lastLevel = firstLevel + dungeons.levelsToBuild - 1;
    for (int level = firstLevel; level <= lastLevel; ++level) {
        int half = squareSide / 2;
        // A level that is not void any more means the world was not reset:
        // stop rather than carve over it.
        if (!fillArea(centreX - half, centreY - half, centreX + half, centreY + half, level, codeWall)) return;

        int t = level == firstLevel ? firstRoomTemplateOfFirstLevel : randomBelow(13);
        stageTemplate(t, 0);
        int x0 = centreX - stagedWidth / 2;
        int y0 = centreY - stagedHeight / 2;
        stampRoom(level, x0, y0, codePillar);
        firstRoomOfLevel[level] = roomCount;
        recordRoom(t, x0, y0, level);

        attachRooms(level, attachPasses, attemptsPerPass);
        roomEndOfLevel[level] = roomCount;
    }
    for (int level = firstLevel; level <= lastLevel; ++level) furnishLevel(level, level == firstLevel, squareSide);
}

namespace {
// Outside the level counts as void, so nothing opens on the border.
bool isOpenAt(int level, int x, int y) {
    if (x < 0 || y < 0 || x >= mapSize || y >= mapSize) return false;
    return !isClosedCode(terrain[cellIndex(level, x, y)]);
}
}  // namespace

void openWallGaps() {
    // Levels 1 to 9 and 64 x 64 probes, as the game has always done.
    for (int level = 1; level <= 9; ++level) {
        for (int attempt = 0; attempt < settings.wallGapAttempts; ++attempt) {
            int x = randomBelow(64);
            int y = randomBelow(64);
            uint8_t& cell = terrain[cellIndex(level, x, y)];
            if (isOpenAt(level, x - 1, y) && cell == codeWall && isOpenAt(level, x + 1, y)) cell = codeFloor;
            if (isOpenAt(level, x, y + 1) && cell == codeWall && isOpenAt(level, x, y - 1)) cell = codeFloor;
        }
    }
}
