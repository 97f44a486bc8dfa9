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
// The world to start from, read and checked before the run begins.
std::vector<uint8_t> startImage;
}  // namespace

int prepareRunWorld() {
    startImage.clear();
    if (runOptions.loadWorldPath.empty()) return 0;
    // A file that cannot be a world is refused before the run begins, with
    // the same words orv-tool check uses.
    std::string error;
    int read = gameFileRead;
    if (!readWorldImage(runOptions.loadWorldPath, startImage, error, read)) return toolError("%s", error.c_str());
    const std::string problem = checkWorldImage(startImage);
    if (!problem.empty())
        return toolError("'%s' cannot be loaded: %s", runOptions.loadWorldPath.c_str(), problem.c_str());
    return 0;
}

void runAfterStartUp() {
    if (startImage.empty()) return;
    copyWorldTerrain(startImage, 0, worldTerrainSize());
    copyWorldTables(startImage);
    startImage.clear();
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
