#include "persist/save_slots.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "persist/world_file.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "render/draw.h"
#include "render/map_view.h"
#include "render/text.h"

namespace {
constexpr int64_t gridCells = static_cast<int64_t>(levelCount) * cellsPerLevel;
constexpr int stepPause = 1000;

// Drawn and shown at once, over the map when a game is running.
void showProgress(const char* message) {
    fillFrame(100, 100, 100);
    if (game.inGame == 1) drawMapView();
    formatText("%s", message);
    drawTextLarge(20, 100, 255, 255, 0);
    presentFrame();
}

}  // namespace

int64_t terrainChunkLength(int64_t first, int64_t cells) {
    return first + saveChunkSize < cells ? saveChunkSize : cells - first - 1;
}

std::string slotFilePath(int slot) { return savePath("map/" + std::to_string(slot) + ".map"); }

void saveSlot(int slot) {
    WorldFileWriter writer;
    std::string error;
    if (!beginWorldFile(writer, slotFilePath(slot), error)) return;
    for (int64_t first = 0; first < gridCells; first += saveChunkSize) {
        showProgress("Saving dungeon maps");
        writeWorldTerrain(writer, first, terrainChunkLength(first, gridCells));
        pauseGame(stepPause);
    }
    showProgress("Saving variables");
    writeWorldTables(writer);
    pauseGame(stepPause);
    // A save that fails keeps the slot's old file; the game says nothing.
    finishWorldFile(writer, error);
}

void loadSlot(int slot) {
    // Only a whole image of the right length is copied in; anything else
    // leaves the world as it was. A slot whose file is simply not there yet
    // is still tried, with its messages and pauses, and loads nothing; one
    // that cannot be opened at all (no map directory, no permission) is left
    // at once.
    std::vector<uint8_t> image;
    std::string error;
    int read = gameFileRead;
    const bool whole = readWorldImage(slotFilePath(slot), image, error, read);
    if (read == gameFileUnopened) return;
    for (int64_t first = 0; first < gridCells; first += saveChunkSize) {
        showProgress("Loading dungeon maps");
        if (whole) copyWorldTerrain(image, first, terrainChunkLength(first, gridCells));
        pauseGame(stepPause);
    }
    showProgress("Loading variables");
    if (whole) copyWorldTables(image);
    pauseGame(stepPause);
}
