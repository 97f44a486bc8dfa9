#include "rules/items.h"

#include <cstring>

#include "base/tables.h"

namespace {
// Copies the bytes [first, last] of one item record onto another.
void copyBytes(Item& to, const Item& from, size_t first, size_t last) {
    std::memmove(reinterpret_cast<uint8_t*>(&to) + first, reinterpret_cast<const uint8_t*>(&from) + first,
                 last - first + 1);
}
}  // namespace

void copyItem(int destination, int source) {
    Item& to = items[destination];
    const Item& from = items[source];
    // Byte 9, bytes 26..27, 53..69 and 82..115 stay as they were.
    copyBytes(to, from, 0, 8);     // bytes 0, 1, picture, templateId, byte 8
    copyBytes(to, from, 10, 25);   // words 10 and 12, bytes 14..20 (flags), type, equipped, 23, base, 25
    copyBytes(to, from, 28, 52);   // weaponValue, bytes 32..35, armourValue, bytes 40..52
    copyBytes(to, from, 70, 81);   // the words 70..80, price among them
    // A copy always starts from the template's whole-number weapon value.
    to.weaponValue = static_cast<float>(to.weaponBase);
}

int freeInventorySlot(int unit) {
    for (int slot = 0; slot < usableSlots; ++slot)
        if (items[inventorySlot(unit, slot)].picture == 0) return slot;
    return -1;
}
