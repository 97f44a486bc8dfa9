// Process-wide game state, read and written directly by every block.
#pragma once
#include <cstdint>

extern int32_t quitRequested;
extern int32_t inGame;
extern uint32_t frameCounter;
extern int32_t viewX;
extern int32_t viewY;
extern int32_t viewLevel;
extern int32_t selectedUnit;
extern int32_t worldSeed;
extern int32_t inventoryOpen;
extern int32_t inventoryPage;
extern int32_t merchantPage;
extern int32_t handFull;
extern int32_t castingOpen;
extern int32_t selectedSpell;
extern int32_t castlePlacing;
extern int32_t placingKind;

// Puts every variable above back to its value at program start.
void resetGameState();
