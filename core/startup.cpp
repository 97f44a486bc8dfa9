#include "core/startup.h"

#include "base/config.h"
#include "base/frame_buffers.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "path/path_finder.h"
#include "platform/zeroed_blocks.h"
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
    for (const WorldBlockInfo& block : worldBlocks)
        if (block.kind == BlockKind::table) {
            block.place(allocateZeroedBlock(static_cast<size_t>(block.bytes)));
            noteTableCleared(block.block);
        }
    images = allocateTable<ImageSlot>(imageCapacity);
    pathFinder = createPathFinder();
    for (int slot = 0; slot < imageCapacity; ++slot) images[slot] = ImageSlot{};
    loadAllImages();
    buildTerrainCosts();
    buildPathCostTables();
}

void resetWorld() {
    // Every table and the generator's scratch emptied; the scalars of the
    // saved world are the game state's, set by whoever starts or loads one.
    for (const WorldBlockInfo& block : worldBlocks)
        if (block.kind == BlockKind::table) {
            zeroBlock(block.data(), static_cast<size_t>(block.bytes));
            noteTableCleared(block.block);
        }
    world.scratch = GenerationScratch{};
    buildCatalogue();
    stockStartingItems();
}

void shutDown() {
    releaseZeroedBlock(frameBuffer);
    releaseZeroedBlock(pickBuffer);
    for (const WorldBlockInfo& block : worldBlocks)
        if (block.kind == BlockKind::table) {
            noteTableReleased(block.block);
            releaseZeroedBlock(block.data());
            block.place(nullptr);
        }
    destroyPathFinder(pathFinder);
    for (int slot = 0; slot < imageCapacity; ++slot) releaseImage(images[slot]);
    releaseZeroedBlock(images);
    frameBuffer = nullptr;
    pickBuffer = nullptr;
    pathFinder = nullptr;
    images = nullptr;
}

void startUpFresh() {
    restoreInitialSettings();
    resetGameState();
    startUp();
    // Freshly allocated tables are already zero, so what this adds here is the catalogue and the
    // starting items.
    resetWorld();
}
