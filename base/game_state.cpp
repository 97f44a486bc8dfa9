#include "base/game_state.h"

int32_t quitRequested = 0;
int32_t inGame = 0;
uint32_t frameCounter = 0;
int32_t viewX = 0;
int32_t viewY = 0;
int32_t viewLevel = 0;
int32_t selectedUnit = 0;
int32_t worldSeed = 0;
int32_t inventoryOpen = 0;
int32_t inventoryPage = 0;
int32_t merchantPage = 0;
int32_t handFull = 0;
int32_t castingOpen = 0;
int32_t selectedSpell = 0;
int32_t castlePlacing = 0;
int32_t placingKind = 0;

void resetGameState() {
    quitRequested = inGame = 0;
    frameCounter = 0;
    viewX = viewY = viewLevel = selectedUnit = worldSeed = 0;
    inventoryOpen = inventoryPage = merchantPage = handFull = 0;
    castingOpen = selectedSpell = castlePlacing = placingKind = 0;
}
