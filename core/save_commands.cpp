#include "core/save_commands.h"

#include <string>
#include <vector>

#include "base/event_log.h"
#include "base/game_state.h"
#include "base/world.h"
#include "persist/save_slots.h"
#include "persist/world_check.h"
#include "persist/world_file.h"
#include "platform/platform.h"
#include "render/draw.h"
#include "render/game_window.h"
#include "render/map_view.h"
#include "render/text.h"

namespace {
constexpr int stepPause = 1000;

// Drawn and shown at once, over the map when a game is running.
void showProgress(const char* message) {
    fillFrame(100, 100, 100);
    if (game.inGame == 1) drawMapView();
    formatText("%s", message);
    drawTextLarge(20, 100, 255, 255, 0);
    presentFrame();
}

// A save or load that did not happen says so in the same place, with the
// reason below, stands still like a step, and goes into the event log.
void showFailure(const std::string& headline, const std::string& reason) {
    fillFrame(100, 100, 100);
    if (game.inGame == 1) drawMapView();
    formatText("%s", headline.c_str());
    drawTextLarge(20, 100, 255, 255, 0);
    // The reason is small; its shadow keeps it readable over the map.
    formatText("%s", reason.c_str());
    drawShadowedText(20, 80, 255, 255, 0);
    presentFrame();
    logEvent("%s: %s", headline.c_str(), reason.c_str());
    pauseGame(stepPause);
}

void saveFailed(int slot, const std::string& reason) {
    showFailure("Save failed", "slot " + std::to_string(slot) + ": " + reason);
}
}  // namespace

void saveSlot(int slot) {
    // A failure stops the save where it happened: no further progress
    // message, no pause of a step that did not go through, and the slot's
    // old file stays as it was.
    WorldFileWriter writer;
    std::string error;
    if (!beginWorldFile(writer, slotFilePath(slot), error)) {
        saveFailed(slot, error);
        return;
    }
    if (!writer.notice.empty()) logEvent("Slot %d: %s", slot, writer.notice.c_str());
    for (int64_t first = 0; first < gridCells && !writer.failed; first += saveChunkSize) {
        showProgress("Saving dungeon maps");
        writeWorldTerrain(writer, first, terrainChunkLength(first, gridCells));
        if (!writer.failed) pauseGame(stepPause);
    }
    if (!writer.failed) {
        showProgress("Saving variables");
        writeWorldTables(writer);
    }
    if (!finishWorldFile(writer, error)) {
        saveFailed(slot, error);
        return;
    }
    pauseGame(stepPause);
}

void loadSlot(int slot) {
    // Only a whole image that passes the world check is copied in, and only
    // after the check: anything else leaves the world as it was. A slot whose
    // file is simply not there yet (or is the empty file older versions made)
    // is still tried, with its messages and pauses, and loads nothing; one
    // that cannot be opened at all (no map directory, or none to enter) is left
    // at once. A file that is there and cannot be a world is named after the
    // two steps, with what is wrong with it, as is one that is not a file
    // that can be read (a folder, a pipe, a device, no permission).
    std::vector<uint8_t> image;
    std::string error;
    int read = gameFileRead;
    const bool whole = readWorldImage(slotFilePath(slot), image, error, read);
    if (read == gameFileUnopened) return;
    const std::string problem = read == gameFileUnreadable          ? "not a file that can be read"
                                : read == gameFileRead && !image.empty() ? checkWorldImage(image)
                                                                         : std::string();
    const bool loads = whole && problem.empty();
    for (int64_t first = 0; first < gridCells; first += saveChunkSize) {
        showProgress("Loading dungeon maps");
        if (loads) copyWorldTerrain(image, first, terrainChunkLength(first, gridCells));
        pauseGame(stepPause);
    }
    showProgress("Loading variables");
    if (loads) copyWorldTables(image);
    pauseGame(stepPause);
    if (!problem.empty()) showFailure("Slot " + std::to_string(slot) + " cannot be loaded", problem);
}
