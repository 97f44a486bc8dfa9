#include "rules/combat_values.h"

#include "core/config.h"
#include "core/game_state.h"
#include "core/world.h"
#include "platform/platform.h"
#include "render/map_view.h"

namespace {
// Party members carry their scores in the 45 usable inventory slots; the
// rest of the row range is never filled.
constexpr int usableSlots = 45;

bool isWeaponType(int type) { return type == 1 || type == 2; }
bool isArmourType(int type) { return type >= 10 && type <= 23; }
}  // namespace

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
    const int px = pointerX();
    const int py = pointerY();
    // Left of or below the window the pointer reads negative; it stands on
    // no cell then, and must not divide down to the view's corner cell.
    if (px < 0 || py < 0) return 0;
    const int column = px / tileSize + viewX;
    const int row = py / tileSize + viewY;
    for (int u = 0; u < unitCapacity; ++u) {
        const Unit& unit = units[u];
        if (unit.x == column && unit.y == row && unit.level == viewLevel) return u;
    }
    return 0;
}
