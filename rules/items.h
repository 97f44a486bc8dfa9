// Moving items between rows of the item table.
#pragma once

// Copies exactly the transferable fields; weaponValue becomes weaponBase.
void copyItem(int destination, int source);
// First empty slot 0..44 of the unit's inventory, or -1.
int freeInventorySlot(int unit);
