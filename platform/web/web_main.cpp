// The program entry of the web page: the game over the browser backend.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "core/main_loop.h"
#include "core/overlays.h"
#include "persist/save_slots.h"
#include "persist/world_file.h"
#include "platform/platform.h"
#include "platform/web/web_backend.h"

namespace {
// Where the page's data file puts the pictures and sounds; the slots are
// its map/ directory, kept in IndexedDB.
constexpr const char* dataDirectory = "/orv";
constexpr const char* testWorldPath = "/orv/test-world.map";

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
