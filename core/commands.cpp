// The orders the player gives the selected unit on the game screen: the
// stairs and the furniture under it, the attack order under the weapon
// cursor, pooling the party's gold, the move order and the recall.
#include <cstdlib>

#include "base/bounds.h"
#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "core/blocks.h"
#include "core/overlays.h"
#include "platform/platform.h"
#include "render/draw.h"
#include "render/map_view.h"
#include "rules/behaviour.h"
#include "rules/combat.h"
#include "world/population.h"

namespace {
// A move order reaches fewer steps than this from the unit.
constexpr int moveOrderReach = 20;
// The first frames of a new game (or of a load that restored an early
// counter) take no move orders.
constexpr uint32_t firstOrderFrame = 60;
constexpr float recallPrice = 100.0f;

// The map cell under the pointer, as a cell of the view (0..19, 0..14);
// false while the pointer is off the frame.
bool pointerViewCell(int& cx, int& cy) {
    const int px = pointerX();
    const int py = pointerY();
    if (!insideFrame(px, py) || !cellAtPixel(px, py, cx, cy)) return false;
    cx -= game.viewX;
    cy -= game.viewY;
    return true;
}

// Going down takes a character level past the depth; going up takes nothing.
// (A loaded world has no stairs that lead out of the levels.) From the
// surface back into level 1 takes nothing either: a party that has just
// climbed out is never shut out of the dungeon it came from.
bool mayGoDown(const Unit& unit) { return unit.level == 0 || unit.xpLevel >= unit.level + 1; }

void changeLevel(Unit& unit, int step) {
    unit.level = static_cast<uint16_t>(unit.level + step);
    game.viewLevel = unit.level;
    pauseGame(1000);
    stopSound();
}

bool activeUnitStandsAt(int x, int y, int level) {
    for (int i = 0; i < unitCapacity; ++i) {
        const Unit& unit = units[i];
        if (unit.active == 1 && unit.x == x && unit.y == y && unit.level == level) return true;
    }
    return false;
}
bool monsterStandsAt(int x, int y, int level) {
    for (int i = 0; i < unitCapacity; ++i) {
        const Unit& unit = units[i];
        if (unit.active == 1 && unit.kind >= 100 && unit.x == x && unit.y == y && unit.level == level) return true;
    }
    return false;
}
}  // namespace

void stairsAndUseBlock() {
    if (!keyDown('S')) return;
    Unit& unit = units[game.selectedUnit];
    const int cell = terrain[cellIndex(unit.level, unit.x, unit.y)];
    if (cell == codeStairsDown && mayGoDown(unit))
        changeLevel(unit, 1);
    else if (cell == codeStairsUp)
        changeLevel(unit, -1);
    useCell(unit.x, unit.y, unit.level, game.selectedUnit);
}

void weaponCursorBlock() {
    int cx, cy;
    if (!pointerViewCell(cx, cy)) return;
    int x = game.viewX + cx;
    int y = game.viewY + cy;
    for (int i = 0; i < unitCapacity; ++i) {
        const Unit& monster = units[i];
        if (monster.x != x || monster.y != y || monster.level != game.viewLevel) continue;
        if (monster.active != 1 || monster.kind < 100) continue;
        // Every equipped weapon is drawn over the monster and gives the order.
        for (int slot = 0; slot < inventoryRows; ++slot) {
            const Item& item = items[inventorySlot(game.selectedUnit, slot)];
            if (item.picture == 0 || item.equipped != 1 || !isWeaponType(item.itemType)) continue;
            drawSprite(cx * tileSize, cy * tileSize, item.picture);
            if (keyDown(vkMouseRight)) orderAttack(game.selectedUnit, i);
        }
    }
}

void poolGoldBlock() {
    if (!keyDown('P')) return;
    Unit& collector = units[game.selectedUnit];
    // Party members live below the first monster row.
    for (int i = 0; i < firstMonster; ++i) {
        Unit& member = units[i];
        if (i == game.selectedUnit || !isPartyKind(member.kind) || member.orderLock != 0) continue;
        collector.gold = boundedGold(collector.gold + member.gold);
        member.gold = 0;
    }
    pauseGame(300);
}

void moveOrderBlock() {
    if (!keyDown(vkMouseRight) || game.castlePlacing != 0) return;
    int cx, cy;
    if (!pointerViewCell(cx, cy)) return;
    int tx = game.viewX + cx;
    int ty = game.viewY + cy;
    // A refused order is marked over its cell by the overlay, which the game never sees;
    // a monster's cell is the attack's, given or not by the weapon cursor above.
    const auto refuse = [&] { noteRefusedWalk(tx, ty, game.viewLevel); };
    if (game.frameCounter < firstOrderFrame) return refuse();
    if (activeUnitStandsAt(tx, ty, game.viewLevel)) {
        if (!monsterStandsAt(tx, ty, game.viewLevel)) refuse();
        return;
    }
    Unit& unit = units[game.selectedUnit];
    if (cellDistance(tx, ty, unit.x, unit.y) >= moveOrderReach) return refuse();
    // Column 0 and row 0 are never destinations.
    if (tx <= 0 || tx >= mapSize || ty <= 0 || ty >= mapSize) return refuse();
    if (!isPartyKind(unit.kind) || unit.orderLock != 0) return refuse();
    orderWalk(game.selectedUnit, tx, ty);
}

void recallBlock() {
    if (!keyDown('R') || units[game.selectedUnit].gold <= recallPrice) return;
    units[game.selectedUnit].gold -= recallPrice;
    pauseGame(320);
    for (int i = 0; i < unitCapacity; ++i)
        if (units[i].kind == 1) goToCastle(i);
    populateMonsters();
}
