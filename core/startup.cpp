#include "core/startup.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "path/path_finder.h"
#include "render/images.h"
#include "rules/catalogue.h"

namespace {
// Exact-size blocks: an index past the end of a table is caught by the
// sanitizer build instead of silently landing in a neighbouring table.
template <class T>
T* allocateTable(size_t count) {
    void* block = std::malloc(count * sizeof(T));
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
}
}  // namespace

void startUp() {
    // The buffers are four bytes per pixel; the frame buffer uses three of them.
    frameBuffer = allocateTable<uint8_t>(screenWidth * screenHeight * 4);
    pickBuffer = allocateTable<int32_t>(screenWidth * screenHeight);
    terrain = allocateTable<uint8_t>(levelCount * cellsPerLevel);
    markGrid = allocateTable<uint8_t>(levelCount * cellsPerLevel);
    images = allocateTable<ImageSlot>(imageCapacity);
    units = allocateTable<Unit>(unitCapacity);
    structures = allocateTable<Structure>(structureCapacity);
    items = allocateTable<Item>(itemCapacity);
    pathFinder = createPathFinder();
    for (int slot = 0; slot < imageCapacity; ++slot) images[slot] = ImageSlot{};
    loadAllImages();
    buildTerrainCosts();
    buildPathCostTables();
    firstRoomOfLevel = static_cast<int32_t*>(std::calloc(levelCount + 1, sizeof(int32_t)));
    roomEndOfLevel = static_cast<int32_t*>(std::calloc(levelCount + 1, sizeof(int32_t)));
    if (!firstRoomOfLevel || !roomEndOfLevel) throw std::bad_alloc();
    stagingGrid = allocateTable<uint8_t>(templateSide * templateSide);
    rooms = allocateTable<Room>(roomCapacity);
}

void resetWorld() {
    std::memset(terrain, 0, levelCount * cellsPerLevel);
    std::memset(markGrid, 0, levelCount * cellsPerLevel);
    std::memset(rooms, 0, sizeof(Room) * roomCapacity);
    std::memset(items, 0, sizeof(Item) * itemCapacity);
    buildCatalogue();
    stockStartingItems();
    std::memset(structures, 0, sizeof(Structure) * structureCapacity);
    std::memset(units, 0, sizeof(Unit) * unitCapacity);
}

void shutDown() {
    std::free(frameBuffer);
    std::free(pickBuffer);
    std::free(terrain);
    std::free(markGrid);
    std::free(units);
    std::free(structures);
    std::free(items);
    destroyPathFinder(pathFinder);
    for (int slot = 0; slot < imageCapacity; ++slot) releaseImage(images[slot]);
    std::free(images);
    std::free(firstRoomOfLevel);
    std::free(roomEndOfLevel);
    std::free(stagingGrid);
    std::free(rooms);
    frameBuffer = nullptr;
    pickBuffer = nullptr;
    terrain = markGrid = stagingGrid = nullptr;
    units = nullptr;
    structures = nullptr;
    items = nullptr;
    pathFinder = nullptr;
    images = nullptr;
    firstRoomOfLevel = roomEndOfLevel = nullptr;
    rooms = nullptr;
}

void startUpFresh() {
    restoreInitialSettings();
    resetGameState();
    startUp();
    resetWorld();
}
