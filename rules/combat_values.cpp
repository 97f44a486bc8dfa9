#include "rules/combat_values.h"

#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "base/view.h"
#include "platform/platform.h"

// The floors keep the strike rule's divisors (W and A times 100) at 30 and 5.
float weaponScore(int unit) {
    const Unit& u = units[unit];
    float w = 0.0f;
    if (isPartyKind(u.kind)) {
        for (int s = 0; s < usableSlots; ++s) {
            const Item& item = items[inventorySlot(unit, s)];
            if (item.equipped == 1 && isWeaponType(item.itemType)) w += item.weaponValue;
        }
    } else {
        w = static_cast<float>(u.attack);
    }
    return w < 0.3f ? 0.3f : w;
}

// Weapons carry an armour value too (a parrying blade turns blows aside).
float armourScore(int unit) {
    const Unit& u = units[unit];
    float a = 0.0f;
    if (isPartyKind(u.kind)) {
        for (int s = 0; s < usableSlots; ++s) {
            const Item& item = items[inventorySlot(unit, s)];
            if (item.equipped == 1 && (isArmourType(item.itemType) || isWeaponType(item.itemType)))
                a += item.armourValue;
        }
    } else {
        a = static_cast<float>(u.defence);
    }
    return a < 0.05f ? 0.05f : a;
}

// The first unit on the cell under the pointer, active or not; 0 when the
// cell is empty, which the map view reads as "show the leader".
int unitAtPointer() {
    int column = 0;
    int row = 0;
    if (!cellAtPixel(pointerX(), pointerY(), column, row)) return 0;
    for (int u = 0; u < unitCapacity; ++u) {
        const Unit& unit = units[u];
        if (unit.x == column && unit.y == row && unit.level == game.viewLevel) return u;
    }
    return 0;
}
