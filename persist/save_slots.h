// The nine save slots: map/1.map .. map/9.map beside the game.
#pragma once

void saveSlot(int slot);
void loadSlot(int slot);
