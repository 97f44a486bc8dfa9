// The program entry of the web page: the game over the browser backend.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "core/main_loop.h"
#include "core/overlays.h"
#include "persist/save_slots.h"
#include "persist/world_check.h"
#include "persist/world_file.h"
#include "platform/platform.h"
#include "platform/web/web_backend.h"

namespace {
// Where the page's data file puts the pictures and sounds; the slots are
// its map/ directory, kept in IndexedDB.
constexpr const char* dataDirectory = "/orv";
constexpr const char* testWorldPath = "/orv/test-world.map";
// An imported file waits here, outside the slots, until it passed the check.
constexpr const char* importPath = "/orv/import.map";

// The world of a scripted run, for the test to compare, before shutDown
// lets go of the tables.
void writeTestWorld() {
    std::string error;
    if (!writeWorldFile(testWorldPath, error)) std::fprintf(stderr, "orv: %s\n", error.c_str());
}
}  // namespace

// For the page's export and import of slots.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* orvSlotPath(int slot) {
    static std::string path;
    path = slotFilePath(slot);
    return path.c_str();
}
EMSCRIPTEN_KEEPALIVE double orvWorldFileSize() { return static_cast<double>(worldFileSize); }
EMSCRIPTEN_KEEPALIVE const char* orvImportPath() { return importPath; }

// What is wrong with the file at orvImportPath, in the words a load would
// use; empty when it may become a slot.
EMSCRIPTEN_KEEPALIVE const char* orvCheckImport() {
    static std::string problem;
    std::vector<uint8_t> image;
    if (readFileFromDisk(importPath, image, static_cast<size_t>(worldFileSize) + 1) != gameFileRead)
        problem = "it cannot be read";
    else
        problem = checkWorldImage(image);
    return problem.c_str();
}

// For the question on leaving the page: whether a game runs, and its clock,
// which a save keeps.
EMSCRIPTEN_KEEPALIVE int orvInGame() { return game.inGame; }
EMSCRIPTEN_KEEPALIVE double orvFrameCounter() { return static_cast<double>(game.frameCounter); }
// For the page's tests, which play it by hand: the unit the player has chosen.
EMSCRIPTEN_KEEPALIVE int orvSelectedUnit() { return game.selectedUnit; }
}

int main(int argc, char** argv) {
    usePlatform(&webPlatform);
    setGameDataDirectory(dataDirectory);
    if (!webReadTestArguments(argc, argv)) {
        webGameEnded();
        return 2;
    }
    // The slots the browser kept from earlier visits, before anything runs.
    webKeepSlots(saveDirectory(), slotFilePath);
    if (webTestMode()) setGameHooks(nullptr, writeTestWorld);
    // The player's own help, log and carried item over the game's frame; a
    // test run shows the game's own frames, as orv-tool run does.
    overlays.enabled = !webTestMode();
    const int status = gameMain();
    webGameEnded();
    return status;
}
