// Built-in settings of the game. Sizes are fixed; the few values the game
// changes while it runs (window scale, inventory anchor, menu state, wall-gap
// count, the generator's rotation) are plain variables.
#pragma once
#include <cstdint>

inline constexpr int32_t roomTemplateMode = 38;
inline constexpr int32_t featureAttemptLimit = 1000000;
inline constexpr int32_t mapSize = 64;
inline constexpr int32_t levelCount = 10;
inline constexpr int32_t imageCapacity = 3100;
inline constexpr int32_t unitCapacity = 3600;
inline constexpr int32_t templateSide = 30;
inline constexpr int32_t structureCapacity = 1000;
inline constexpr int32_t itemCapacity = 230000;
inline constexpr int32_t screenWidth = 320;
inline constexpr int32_t screenHeight = 240;

inline constexpr int32_t cellsPerLevel = mapSize * mapSize;
inline constexpr int32_t roomCapacity = levelCount * 6000;

// Run-time settings with their initial values.
extern int32_t templateRotation;  // 1; the generator overwrites it per attempt
extern uint8_t fullscreen;        // 1; cleared at start-up before the window opens
extern int32_t windowScale;       // 3; F1..F5
extern int32_t inventoryX;        // 200
extern int32_t inventoryY;        // 200
extern int32_t menuSelection;     // 1: the program opens on the title menu
extern int32_t wallGapAttempts;   // 9600 (OLD1) or 3000 (OLD2)

// Restores the run-time settings to their initial values (tests and tools
// that run the program more than once in a process).
void restoreInitialSettings();
