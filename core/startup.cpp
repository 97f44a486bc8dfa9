/*
 * Owns the lifetime of the global tables that drawing, path search and the world rules share
 * through plain pointers. startUp must run first, since resetWorld writes through those pointers
 * and allocates nothing itself. resetWorld can then run again for each new world, while images,
 * path finder and cost tables stay as they are. shutDown gives everything back and leaves the
 * pointers null.
 */
#include "core/startup.h"

#include <cstdlib>
#include <new>

#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "core/zeroed_blocks.h"
#include "path/path_finder.h"
#include "render/images.h"
#include "rules/catalogue.h"

namespace {
// Zero pages from the system (exact-size blocks in the sanitizer build, so
// that an index past the end of a table is caught there).
template <class T>
T* allocateTable(size_t count) {
    // No constructor runs here: the elements start as plain zero bytes. Failure arrives as
    // std::bad_alloc, so callers need no null check.
    return static_cast<T*>(allocateZeroedBlock(count * sizeof(T)));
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
    // The slots are raw zero bytes until this gives each its default value, which has to happen
    // before images are loaded into them.
    for (int slot = 0; slot < imageCapacity; ++slot) images[slot] = ImageSlot{};
    loadAllImages();
    buildTerrainCosts();
    buildPathCostTables();
    firstRoomOfLevel = static_cast<int32_t*>(std::calloc(levelCount + 1, sizeof(int32_t)));
    roomEndOfLevel = static_cast<int32_t*>(std::calloc(levelCount + 1, sizeof(int32_t)));
    // Unlike allocateTable, calloc reports failure by returning null.
    if (!firstRoomOfLevel || !roomEndOfLevel) throw std::bad_alloc();
    stagingGrid = allocateTable<uint8_t>(templateSide * templateSide);
    rooms = allocateTable<Room>(roomCapacity);
}

void resetWorld() {
    zeroBlock(terrain, levelCount * cellsPerLevel);
    zeroBlock(markGrid, levelCount * cellsPerLevel);
    // zeroBlock counts bytes, not elements; the two grids above hold one byte per cell.
    zeroBlock(rooms, sizeof(Room) * roomCapacity);
    zeroBlock(items, sizeof(Item) * itemCapacity);
    buildCatalogue();
    stockStartingItems();
    zeroBlock(structures, sizeof(Structure) * structureCapacity);
    zeroBlock(units, sizeof(Unit) * unitCapacity);
}

void shutDown() {
    releaseZeroedBlock(frameBuffer);
    releaseZeroedBlock(pickBuffer);
    releaseZeroedBlock(terrain);
    releaseZeroedBlock(markGrid);
    releaseZeroedBlock(units);
    releaseZeroedBlock(structures);
    releaseZeroedBlock(items);
    destroyPathFinder(pathFinder);
    // The images go before the array, because the slots that refer to them live in it.
    for (int slot = 0; slot < imageCapacity; ++slot) releaseImage(images[slot]);
    releaseZeroedBlock(images);
    std::free(firstRoomOfLevel);
    std::free(roomEndOfLevel);
    releaseZeroedBlock(stagingGrid);
    releaseZeroedBlock(rooms);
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
    // Freshly allocated tables are already zero, so what this adds here is the catalogue and the
    // starting items.
    resetWorld();
}
