// Process-wide game state, read and written directly by every block.
#pragma once
#include <cstdint>

struct GameState {
    int32_t quitRequested = 0;  // ends the main loop
    int32_t inGame = 0;         // a world exists and the game screen is drawn
    uint32_t frameCounter = 0;  // frames since the last new game or load: the clock of periodic work
    int32_t viewX = 0;          // the cell in the map view's lower-left corner
    int32_t viewY = 0;
    int32_t viewLevel = 0;      // the level shown
    int32_t selectedUnit = 0;   // what the status lines, inventory, casting and orders act on
    int32_t worldSeed = 0;      // the seed of the current world's layout
    int32_t inventoryOpen = 0;
    int32_t inventoryPage = 0;  // 0..4
    int32_t merchantPage = 0;   // 0..4
    int32_t handFull = 0;       // the hand row of the item table holds a carried item
    int32_t castingOpen = 0;    // the spell list is shown
    int32_t selectedSpell = 0;  // 0 none, 1..9
    int32_t castlePlacing = 0;  // the castle placement cursor is active
    int32_t placingKind = 0;    // the structure kind being placed
};
extern GameState game;

// Every field back to its value at program start.
inline void resetGameState() { game = GameState{}; }
