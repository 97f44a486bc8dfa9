// Saving and loading a slot, as the player's file keys do: each shows two
// progress messages and stands still for a second after every step, outside
// the normal loop; one that fails says so and why.
#pragma once

void saveSlot(int slot);
void loadSlot(int slot);
