// The program entry of the web page: the game over the browser backend.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "base/config.h"
#include "base/game_state.h"
#include "core/main_loop.h"
#include "core/maker.h"
#include "core/overlays.h"
#include "persist/save_slots.h"
#include "persist/world_check.h"
#include "persist/world_file.h"
#include "platform/platform.h"
#include "platform/record/record_session.h"
#include "platform/record/recorder.h"
#include "platform/record/replay.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_settings.h"

namespace {
// Where the page's data file puts the pictures and sounds; the slots are
// its map/ directory, kept in IndexedDB.
constexpr const char* dataDirectory = "/orv";
constexpr const char* testWorldPath = "/orv/test-world.map";
// An imported file waits here, outside the slots, until it passed the check.
constexpr const char* importPath = "/orv/import.map";
// The player's settings file, kept by the browser between visits.
constexpr const char* settingsPath = "/orv/orv.conf";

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
// For the page's tests of a replay: the turn it is playing, and its line.
EMSCRIPTEN_KEEPALIVE int orvReplayedTurn() { return replayedTurn(); }
EMSCRIPTEN_KEEPALIVE const char* orvPlaybackLine() { return playbackLine().c_str(); }
}

namespace {
// The page's ?replay=NAME&speed=N: the recording, which the page fetched,
// played back; the other arguments are the test mode's.
bool takeReplayArguments(int& argc, char** argv, WindowSession& session) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (valued && std::strcmp(argv[i], "--replay") == 0) {
            session.replayPath = argv[++i];
        } else if (valued && std::strcmp(argv[i], "--speed") == 0) {
            char* end = nullptr;
            session.speed = std::strtod(argv[++i], &end);
            if (!end || *end || !playbackSpeedAllowed(session.speed)) {
                std::fprintf(stderr, "orv: --speed needs a number from 0.0625 to 64, not '%s'\n", argv[i]);
                return false;
            }
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return true;
}
}  // namespace

namespace {
// The page's own choices, ?surface=1 and ?edit=1: a surface for every new
// world, or the world maker in place of the game.
bool editing = false;
int runMaker() { return makerMain(""); }
bool takePageChoices(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--surface") == 0) settings.surfaceWorlds = 1;
        else if (std::strcmp(argv[i], "--edit") == 0) editing = true;
        else argv[kept++] = argv[i];
    }
    argc = kept;
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    usePlatform(&webPlatform);
    setGameDataDirectory(dataDirectory);
    WindowSession session;
    if (!takePageChoices(argc, argv) || !takeReplayArguments(argc, argv, session) || !webReadTestArguments(argc, argv)) {
        webGameEnded(2);
        return 2;
    }
    int (*const program)() = editing ? runMaker : gameMain;
    int status = 0;
    if (webTestMode()) {
        // A test run shows the game's own frames, as orv-tool run does.
        webKeepSlots(saveDirectory(), slotFilePath);
        setGameHooks(nullptr, writeTestWorld);
        overlays.enabled = false;
        status = program();
    } else {
        // The player's settings, as in the window; a replay's scale is the
        // recording's.
        const bool scaleTaken = session.replayPath.empty();
        const PlayerSettings kept = webLoadSettings(settingsPath, scaleTaken);
        if (scaleTaken && kept.scale > 0) settings.windowScale = kept.scale;
        // The slots the browser kept from earlier visits, before anything
        // runs; a replay answers its loads from the recording and keeps no
        // saves. Each game is recorded, as in the window, the recordings
        // kept by the browser too.
        if (session.replayPath.empty()) {
            webKeepSlots(saveDirectory(), slotFilePath);
            webKeepRecordings(recordDirectory());
        }
        // Every tab is process 42 here: a tab's own number keeps two
        // recordings begun in the same second apart.
        session.maker = editing;
        session.nameTag = std::to_string(std::random_device{}() % 900000000u + 100000000u);
        overlays.enabled = true;
        setFrameComposer(composeOverlays);
        status = runWindowSession(session, webPlatform, program);
    }
    webGameEnded(status);
    return status;
}
