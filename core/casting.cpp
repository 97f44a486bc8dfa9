// Spells of the selected unit: C shows or hides the spell list, the digits
// choose or drop a spell while it is shown, and the middle button or the
// space bar casts the chosen one, shown or not.
#include <cstdlib>

#include "base/config.h"
#include "base/game_state.h"
#include "base/random.h"
#include "base/room_table.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "core/blocks.h"
#include "platform/platform.h"
#include "render/draw.h"
#include "render/map_view.h"
#include "render/text.h"
#include "rules/behaviour.h"
#include "rules/combat.h"

namespace {
constexpr int castingKey = 'C';

// Lines of the spell list, by slot; slot 0 is no spell.
struct SpellLine {
    const char* text;
    int y;
};
constexpr SpellLine spellLines[7] = {
    {nullptr, 0},
    {"1 Guerison 1 HP / 1 SP", 212},
    {"2 Burning Flames 1 HP / 1 SP", 198},
    {"3 Passwall 1 Square / 10 SP", 184},
    {"EMPTY SPELL", 170},
    {"5 Lightnings 2D8 HP / 6 SP L3", 156},
    {"6 Teleport 1 Level / 12 SP L4", 142},
};

// The map cell under the pointer on the shown level. False when the pointer
// is off the picture: a pointer just left of or below the window would
// otherwise divide down to the view's corner cell.
bool pointedCell(int& x, int& y) {
    const int px = pointerX();
    const int py = pointerY();
    return insideFrame(px, py) && cellAtPixel(px, py, x, y) && cellOnGrid(x, y, game.viewLevel);
}

int flameDamage() { return randomBelow(2); }

int lightningDamage() {
    // Two dice, drawn in this order.
    const int first = randomBelow(8);
    const int second = randomBelow(8);
    return first + second + 2;
}

// Hurts every creature but the party that stands in the caster's room, on
// the caster's level, active or not, and settles the kills at once.
void strikeCastersRoom(int caster, int (*rollDamage)()) {
    const int room = roomAt(units[caster].x, units[caster].y, units[caster].level);
    if (room == -1) return;
    const Room& area = rooms[room];
    for (int i = 1; i < unitCapacity; ++i) {
        Unit& victim = units[i];
        if (isPartyKind(victim.kind)) continue;
        // Only a unit inside this rectangle can have it as its room; the full
        // lookup then settles overlaps, where the lowest room index wins.
        if (victim.level != area.level || victim.x < area.x || victim.x >= area.x + area.width ||
            victim.y < area.y || victim.y >= area.y + area.height)
            continue;
        if (roomAt(victim.x, victim.y, victim.level) != room) continue;
        victim.hp -= static_cast<float>(rollDamage());
        if (victim.hp <= 0) {
            rewardKiller(caster, i);
            handleDeath(i);
        }
    }
}

void castBurningFlames(int caster) {
    if (units[caster].sp < 1) return;
    strikeCastersRoom(caster, flameDamage);
    playSound(gameDataPath("sound/fireball.wav").c_str());
    units[caster].sp -= 1;
    pauseGame(300);
}

void castLightnings(int caster) {
    if (units[caster].sp < 6 || units[caster].xpLevel < 3) return;
    strikeCastersRoom(caster, lightningDamage);
    playSound(gameDataPath("sound/lightning.wav").c_str());
    units[caster].sp -= 6;
    pauseGame(300);
}

void castPasswall(Unit& caster) {
    int x = 0;
    int y = 0;
    if (!pointedCell(x, y)) return;
    uint8_t& cell = terrain[cellIndex(game.viewLevel, x, y)];
    if (cell != codeWall) return;
    if (cellDistance(x, y, caster.x, caster.y) >= 3) return;
    if (caster.sp < 10 || caster.level != game.viewLevel) return;
    caster.sp -= 10;
    cell = codeFloor;
    pauseGame(1000);
}

// Anything but a wall will do as a landing cell, even rock or an occupied one.
void castTeleport(Unit& caster) {
    int x = 0;
    int y = 0;
    if (!pointedCell(x, y)) return;
    if (caster.xpLevel < game.viewLevel || caster.xpLevel < 4 || game.viewLevel == 0) return;
    if (terrain[cellIndex(game.viewLevel, x, y)] == codeWall) return;
    int levelsCrossed = std::abs(caster.level - game.viewLevel);
    if (levelsCrossed < 1) levelsCrossed = 1;
    const float cost = static_cast<float>(12 * levelsCrossed);
    if (caster.sp < cost) return;
    caster.sp -= cost;
    caster.x = static_cast<uint16_t>(x);
    caster.y = static_cast<uint16_t>(y);
    caster.level = static_cast<uint16_t>(game.viewLevel);
    // The next frame's clamp brings the view back onto the map.
    game.viewX = x - 10;
    game.viewY = y - 7;
    pauseGame(1000);
}

void castSelectedSpell() {
    const int caster = game.selectedUnit;
    switch (game.selectedSpell) {
        case 1: selfHeal(caster); break;  // the heal members give themselves
        case 2: castBurningFlames(caster); break;
        case 3: castPasswall(units[caster]); break;
        case 5: castLightnings(caster); break;
        case 6: castTeleport(units[caster]); break;
        default: break;  // no spell, the empty slot, or 7 to 9
    }
}

void chooseSpellsWithDigits() {
    for (int digit = 1; digit <= 9; ++digit) {
        if (!keyDown(vk0 + digit)) continue;
        game.selectedSpell = game.selectedSpell == digit ? 0 : digit;
        pauseGame(300);
    }
}

void drawSpellList() {
    formatText("Casting with middle click or space");
    drawTextLarge(10, 226, 255, 255, 255);
    for (int slot = 1; slot <= 6; ++slot) {
        formatText("%s", spellLines[slot].text);
        const uint8_t blue = slot == game.selectedSpell ? 0 : 255;
        drawTextLarge(10, spellLines[slot].y, 255, 255, blue);
    }
}
}  // namespace

void castingBlock() {
    if (keyDown(castingKey)) {
        game.castingOpen = game.castingOpen == 0 ? 1 : 0;
        pauseGame(390);
    }
    if (keyDown(vkMouseMiddle) || keyDown(vkSpace)) castSelectedSpell();
    if (game.castingOpen == 1) {
        chooseSpellsWithDigits();
        drawSpellList();
    }
}
