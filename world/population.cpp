/*
 * Fills the shared unit table for a new world. createParty resets every row and then sets up the
 * first partySize of them as the party, while populateMonsters tries to stand a creature in each
 * row from firstMonster up to monsterEnd. The monsters need the terrain and the room ranges that
 * generateDungeons leaves behind, and createParty has to come first because its reset would switch
 * placed monsters off again. All choices come from randomBelow, so adding, dropping or reordering
 * a draw changes the world that follows.
 */
#include "world/population.h"

#include "base/game_state.h"
#include "base/random.h"
#include "base/room_table.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "rules/items.h"
#include "rules/kinds.h"
#include "rules/names.h"

namespace {
struct StartCell {
    int x, y;
};
// Around the centre of the 5 x 5 first room of level 1.
constexpr StartCell partyStart[partySize] = {{32, 32}, {33, 33}, {31, 33}, {31, 31}, {33, 31}, {34, 32}, {30, 32}};

// Only the first count kinds are drawn; the rest of the array stays zero.
struct KindList {
    int count;
    int kinds[3];
};
// Indexed by dungeon level; entry 0 (the surface) is never drawn.
constexpr KindList monsterKinds[10] = {
    {0, {}},
    {3, {110, 111, 102}},
    {3, {120, 105, 106}},
    {2, {122, 112}},
    {2, {123, 124}},
    {1, {131}},
    {3, {130, 171, 129}},
    {3, {163, 132, 303}},
    {3, {176, 174, 306}},
    {3, {170, 183, 304}},
};

// One placement try for monster u on level L; true when it stands.
bool tryToPlace(int u, int level) {
    // A level's rooms are consecutive in the table and the end is exclusive: with first 40 and end
    // 52, randomBelow(12) gives 0..11 and r is 40..51.
    const int first = firstRoomOfLevel[level];
    const int roomSpan = roomEndOfLevel[level] - first;
    Unit& monster = units[u];
    // Reset before any test, so a try that fails leaves -1 here.
    monster.homeRoom = -1;
    if (roomSpan <= 0) return false;  // a level without rooms; nothing to draw from
    const int r = first + randomBelow(roomSpan);
    const Room& room = rooms[r];
    const int x = room.x + randomBelow(room.width);
    const int y = room.y + randomBelow(room.height);
    const int cellLevel = room.level;
    if (!(x > 0 && x < mapSize && y > 0 && y < mapSize)) return false;
    // A room's rectangle can also hold pillars, stairs or furniture, so the cell itself must be
    // plain floor.
    if (terrain[cellIndex(cellLevel, x, y)] != codeFloor) return false;
    // Room 0 is the first one generateDungeons records, where the party starts, so no monster is
    // put there.
    if (r == 0 || roomAt(x, y, cellLevel) != r) return false;
    monster.homeRoom = r;
    monster.x = monster.homeX = static_cast<uint16_t>(x);
    monster.y = monster.homeY = static_cast<uint16_t>(y);
    monster.level = monster.homeLevel = static_cast<uint16_t>(cellLevel);
    monster.condition = 0;
    monster.active = 1;
    monster.occupancyMark = 0;
    monster.action = actionIdle;
    monster.createdMark = 1;
    const KindList& list = monsterKinds[level];
    // Drawn even from a list of one kind.
    makeCreature(u, list.kinds[randomBelow(list.count)]);
    return true;
}
}  // namespace

void createParty() {
    for (int u = 0; u < unitCapacity; ++u) {
        Unit& unit = units[u];
        unit.active = 0;
        unit.x = unit.y = unit.level = 0;
        unit.reserved20 = 0;
        unit.reserved24 = 0;
        unit.occupancyMark = 0;
        unit.action = actionIdle;
        unit.target = -1;
        unit.reserved522 = 0;
        unit.hiddenOnMap = 0;
        unit.homeLabel = 255;
        unit.reserved481[0] = unit.reserved481[1] = unit.reserved481[2] = 0;
    }
    for (int u = 0; u < partySize; ++u) {
        Unit& member = units[u];
        const uint16_t sx = static_cast<uint16_t>(partyStart[u].x);
        const uint16_t sy = static_cast<uint16_t>(partyStart[u].y);
        member.active = 1;
        member.x = sx;
        member.y = sy;
        member.level = 1;
        member.restX = sx;
        member.restY = sy;
        member.restLevel = 1;
        member.destX = sx;
        member.destY = sy;
        member.action = actionIdle;
        member.homeRoom = 0;
        member.kind = 1;
        member.attack = 1;
        member.defence = 1;
        member.xp = 0;
        member.xpLevel = 0;
        member.target = -1;
        member.engaged = 0;
        member.lastFightFrame = 0;
        member.lastOrderFrame = 0;

        // The first member gets 75..324 gold and the others a fixed 25.
        member.gold = u == 0 ? static_cast<float>(75 + randomBelow(250)) : 25.0f;
        member.createdMark = 1;
        member.reserved332 = 0.0f;
        // Here the first member is the fixed one, at 5, and the others draw 4..6.
        const float stamina = u == 0 ? 5.0f : static_cast<float>(4 + randomBelow(3));
        member.stamina = stamina;
        member.staminaCopy = stamina;

        makeCreature(u, 1);
        assignUniqueName(u);
        copyItem(inventorySlot(u, 0), 6110 + randomBelow(2));
        items[inventorySlot(u, 0)].equipped = 1;
    }
    game.viewX = 22;
    game.viewY = 25;
    game.viewLevel = 1;
}

// Redraws the whole triple until no row matches. Inactive rows and the unit's own present name
// count as taken too.
void assignUniqueName(int unit) {
    for (;;) {
        const int a = randomBelow(firstSyllableCount);
        const int b = randomBelow(middleSyllableCount);
        const int c = randomBelow(lastSyllableCount);
        bool taken = false;
        for (int i = 0; i < unitCapacity && !taken; ++i)
            taken = units[i].nameFirst == a && units[i].nameMiddle == b && units[i].nameLast == c;
        if (taken) continue;
        units[unit].nameFirst = static_cast<uint16_t>(a);
        units[unit].nameMiddle = static_cast<uint16_t>(b);
        units[unit].nameLast = static_cast<uint16_t>(c);
        return;
    }
}

void populateMonsters() {
    for (int u = firstMonster; u < monsterEnd; ++u) {
        // The level is drawn once and kept for all tries. A unit that fails every one stays
        // inactive, as createParty left it.
        const int level = 1 + randomBelow(9);
        for (int tryNumber = 0; tryNumber < placementTries; ++tryNumber)
            if (tryToPlace(u, level)) break;
    }
}
