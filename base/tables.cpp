/*
 * Defines the shared table pointers, null until allocation; worldHash tests the ones it reads and
 * gives 0 while one is null.
 */
#include "base/tables.h"

uint8_t* frameBuffer = nullptr;
int32_t* pickBuffer = nullptr;
uint8_t* terrain = nullptr;
uint8_t* markGrid = nullptr;
ImageSlot* images = nullptr;
Unit* units = nullptr;
Structure* structures = nullptr;
Item* items = nullptr;
PathFinder* pathFinder = nullptr;
int32_t* firstRoomOfLevel = nullptr;
int32_t* roomEndOfLevel = nullptr;
uint8_t* stagingGrid = nullptr;
Room* rooms = nullptr;
