// The world files of orv-tool run: a slot file to start from, and the world
// as a slot file after the last turn.
#include <filesystem>
#include <string>
#include <system_error>

#include "base/config.h"
#include "base/game_state.h"
#include "persist/world_file.h"
#include "tools/orv_tool.h"
#include "tools/run_options.h"

int prepareRunWorld() {
    // A file that cannot be a world is refused before the run begins.
    if (!runOptions.loadWorldPath.empty()) {
        std::error_code error;
        auto size = std::filesystem::file_size(runOptions.loadWorldPath, error);
        if (error) return toolError("cannot read '%s': %s", runOptions.loadWorldPath.c_str(), error.message().c_str());
        if (static_cast<int64_t>(size) != worldFileSize)
            return toolError("'%s' is not a world file: %lld bytes, not %lld bytes", runOptions.loadWorldPath.c_str(),
                             static_cast<long long>(size), static_cast<long long>(worldFileSize));
    }
    return 0;
}

void runAfterStartUp() {
    if (runOptions.loadWorldPath.empty()) return;
    std::string error;
    if (!readWorldFile(runOptions.loadWorldPath, error)) {
        toolError("%s", error.c_str());
        runOptions.failed = true;
        // Nothing to play: the loop ends in its first turn.
        game.quitRequested = 1;
        return;
    }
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
