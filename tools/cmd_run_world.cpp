// The world files of orv-tool run: a slot file to start from, and the world
// as a slot file after the last turn.
#include <cstdint>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/game_state.h"
#include "persist/world_check.h"
#include "persist/world_file.h"
#include "platform/platform.h"
#include "tools/orv_tool.h"
#include "tools/run_options.h"

namespace {
// The slot file to start from, read whole and checked; empty when it may be loaded.
std::string startWorldProblem(std::vector<uint8_t>& image) {
    std::string error;
    int read = gameFileRead;
    if (!readWorldImage(runOptions.loadWorldPath, image, error, read)) return error;
    const std::string problem = checkWorldImage(image);
    if (!problem.empty()) return "'" + runOptions.loadWorldPath + "' cannot be loaded: " + problem;
    return {};
}
}  // namespace

int prepareRunWorld() {
    if (runOptions.loadWorldPath.empty()) return 0;
    // A file that cannot be a world is refused before the run begins, with
    // the same words orv-tool check uses.
    std::vector<uint8_t> image;
    const std::string problem = startWorldProblem(image);
    if (!problem.empty()) return toolError("%s", problem.c_str());
    return 0;
}

void runAfterStartUp() {
    if (runOptions.loadWorldPath.empty()) return;
    // Read again inside the run, through the recorder when there is one, so
    // that a recording of the run holds the world it started from.
    std::vector<uint8_t> image;
    const std::string problem = startWorldProblem(image);
    if (!problem.empty()) {
        toolError("%s", problem.c_str());
        runOptions.failed = true;
        // Nothing to play: the loop ends in its first turn.
        game.quitRequested = 1;
        return;
    }
    copyWorldTerrain(image, 0, worldTerrainSize());
    copyWorldTables(image);
    // handFull, frameCounter and worldSeed came back with the file.
    game.inGame = 1;
}

void runAfterLoop() {
    // A run whose world could not be loaded has nothing worth saving.
    if (runOptions.saveWorldPath.empty() || runOptions.failed) return;
    std::string error;
    if (!writeWorldFile(runOptions.saveWorldPath, error)) {
        toolError("%s", error.c_str());
        runOptions.failed = true;
    }
}
