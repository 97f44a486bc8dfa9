// Built-in settings of the game. Sizes are fixed; the few values the game
// changes while it runs (window scale, inventory anchor, menu state, wall-gap
// count, the generator's rotation) are one record.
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

// Wall-gap attempts per dungeon level: the title menu's two generator
// versions, OLD1 (the first new world's) and OLD2.
inline constexpr int32_t oldOneGapAttempts = 9600;
inline constexpr int32_t oldTwoGapAttempts = 3000;

// The settings the game changes while it runs, with their initial values.
struct Settings {
    int32_t templateRotation = 1;   // the generator overwrites it per attempt
    uint8_t fullscreen = 1;         // cleared at start-up before the window opens
    int32_t windowScale = 3;        // the window over the frame buffer, 1..5 (F1..F5)
    int32_t inventoryX = 200;       // anchor of the inventory and merchant panels
    int32_t inventoryY = 200;
    int32_t menuSelection = 1;      // 0 closed, 1..5 highlighted; the program opens on the menu
    int32_t wallGapAttempts = oldOneGapAttempts; // or oldTwoGapAttempts
    uint8_t surfaceWorlds = 0;      // every new world also gets a landscape on level 0 (orv --surface)
};
extern Settings settings;

// For tests and tools that run the program more than once in a process.
inline void restoreInitialSettings() { settings = Settings{}; }
