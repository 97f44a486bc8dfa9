// Founding a castle: Ctrl+B turns the pointer into a labelled frame, a left
// click builds under it when the ground and the purse allow, a right click or
// Escape gives up.
#include <cstdlib>

#include "base/config.h"
#include "base/event_log.h"
#include "base/game_state.h"
#include "base/room_table.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "core/blocks.h"
#include "platform/platform.h"
#include "render/draw.h"
#include "render/map_view.h"
#include "render/text.h"
#include "rules/event_words.h"
#include "rules/names.h"

namespace {
constexpr int castlePicture = 407;
// Each level below the surface costs this much more; the surface is free.
constexpr float pricePerLevel = 150.0f;
// The castle must stand within this many steps of its founder.
constexpr int foundingReach = 10;
constexpr int frameSide = 32;

bool openGround(int x, int y, int level) {
    if (x < 0 || x >= mapSize || y < 0 || y >= mapSize || level >= levelCount) return false;
    return !isClosedCode(terrain[cellIndex(level, x, y)]);
}

void drawPlacementCursor(int x, int y) {
    formatText("%s", structureKindName(game.placingKind));
    drawText(x, y + 10, 255, 255, 255);
    drawLine(x, y, x + frameSide, y, 255, 255, 255);
    drawLine(x, y, x, y - frameSide, 255, 255, 255);
    drawLine(x + frameSide, y, x + frameSide, y - frameSide, 255, 255, 255);
    drawLine(x, y - frameSide, x + frameSide, y - frameSide, 255, 255, 255);
}

// Builds the castle under the pointer (x, y) if every rule allows it.
void tryToBuild(int x, int y) {
    int slot = findFreeStructure();
    if (slot == -1) {
        logEvent("No castle built: no room for another structure");
        return;
    }
    Unit& founder = units[game.selectedUnit];
    if (founder.level != game.viewLevel) {
        logEvent("No castle built: %s is not on the level shown", unitCalled(game.selectedUnit));
        return;
    }
    // The frame hangs below the pointer; its upper-left cell is the castle's.
    int cx = (x + 5) / tileSize + game.viewX;
    int cy = (y - 5) / tileSize + game.viewY;
    if (cellDistance(cx, cy, founder.x, founder.y) >= foundingReach) {
        logEvent("No castle built: %d steps or more from %s", foundingReach, unitCalled(game.selectedUnit));
        return;
    }
    int level = founder.level;
    if (!openGround(cx, cy, level) || !openGround(cx + 1, cy, level) ||
        !openGround(cx, cy - 1, level) || !openGround(cx + 1, cy - 1, level)) {
        logEvent("No castle built: the ground under the frame is not open");
        return;
    }
    if (game.placingKind != castleKind) return;
    float price = founder.level * pricePerLevel;
    if (founder.gold < price) {
        logEvent("No castle built: it costs %.0f gold, %s has %.2f", static_cast<double>(price),
                 unitCalled(game.selectedUnit), static_cast<double>(founder.gold));
        return;
    }
    Structure& castle = structures[slot];
    castle.inUse = 1;
    castle.x = static_cast<uint16_t>(cx);
    castle.y = static_cast<uint16_t>(cy);
    castle.level = static_cast<uint16_t>(game.viewLevel);
    castle.structureKind = castleKind;
    castle.picture = castlePicture;
    castle.reserved26 = 30;
    castle.reserved28 = 30;
    castle.disabled = 0;
    founder.gold -= price;
    logEvent("Castle built on D%d for %.0f gold", level, static_cast<double>(price));
}
}  // namespace

void castlePlacementBlock() {
    if (keyDown(vkControl) && keyDown('B')) {
        game.placingKind = castleKind;
        game.castlePlacing = 1;
    }
    if (game.castlePlacing == 0) return;
    int x = pointerX();
    int y = pointerY();
    // Off the frame there is no cursor and nothing to build on, but a click
    // still ends the placement.
    bool pointerOnFrame = insideFrame(x, y);
    if (pointerOnFrame) drawPlacementCursor(x, y);
    if (keyDown(vkMouseLeft)) {
        if (pointerOnFrame) tryToBuild(x, y);
        game.castlePlacing = 0;
        pauseGame(400);
    }
    if (keyDown(vkMouseRight) || keyDown(vkEscape)) {
        game.castlePlacing = 0;
        pauseGame(400);
    }
}
