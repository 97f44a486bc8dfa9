// The game: the real program over the SDL window.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/config.h"
#include "core/main_loop.h"
#include "core/maker.h"
#include "core/overlays.h"
#include "platform/game_directories.h"
#include "platform/keys_screen.h"
#include "platform/platform.h"
#include "platform/record/record_session.h"
#include "platform/record/recorder.h"
#include "platform/record/replay.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_options.h"
#include "platform/sdl/sdl_settings.h"
#include "platform/sdl/sdl_window.h"
#include "platform/settings_file.h"

#ifndef ORV_VERSION
#define ORV_VERSION "unknown"
#endif

namespace {
// A signal while a message box waits: the recording is closed, a replay's
// saves are removed, and the game ends there; a save is written whole before
// any box is shown.
void endNow() {
    stopRecording();
    removeReplaySaves();
    _exit(0);
}
}  // namespace

namespace {
std::string editPath;
int runMaker() { return makerMain(editPath); }
}  // namespace

int main(int argc, char** argv) {
    sdlEndOnSignals(endNow);
    GameOptions options;
    std::string error;
    if (!parseGameOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "orv: %s (orv --help lists the options)\n", error.c_str());
        return 2;
    }
    if (options.help || options.version) {
        if (options.version) std::printf("orv %s\n", ORV_VERSION);
        if (options.help) std::printf("%s", gameUsage().c_str());
        return 0;
    }
    // Pictures and sounds beside the executable or installed in share/orv;
    // the saves beside them or in the player's home.
    GameDirectories directories;
    const bool savesUsable = useGameDirectories(options.saveDirectory, directories, error);
    if (!directories.found) {
        // One box, not one for each of the game's pictures.
        const std::string where = "The game's pictures and sounds were not found. It looked in " +
                                  directories.searched + ".";
        std::fprintf(stderr, "orv: %s\n", where.c_str());
        sdlPlatform.messageBox(where.c_str(), "ORV", boxError);
        return 1;
    }
    if (!savesUsable) std::fprintf(stderr, "orv: %s; saving will not work\n", error.c_str());
    const std::string settingsPath = settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (options.verbose)
        std::fprintf(stderr, "orv: pictures and sounds in %s, saves in %s, recordings in %s, settings in %s\n",
                     directories.data.c_str(), saveDirectory().c_str(), recordDirectory().c_str(),
                     settingsPath.empty() ? "(none: no home directory)" : settingsPath.c_str());
    if (options.surface) settings.surfaceWorlds = 1;
    if (!startSdl({options.fullscreen, options.verbose})) {
        std::fprintf(stderr, "orv: no display could be opened: %s\n", SDL_GetError());
        return 1;
    }
    // The player's own settings; the command line wins for this run only. A
    // replay's window takes its scale from the recording unless told otherwise.
    const PlayerSettings kept = loadPlayerSettings(sdlSettings, settingsPath);
    const int scale = options.scale > 0 ? options.scale : kept.scale;
    if (scale > 0 && options.replayPath.empty()) settings.windowScale = scale;
    sdlStartFullscreen(options.fullscreen || kept.fullscreen);
    sdlStartSound(kept.volume, kept.mute);
    usePlatform(&sdlPlatform);
    ignoreFileSizeSignal();
    // The player's own help, log, carried item and keys screen over the game's frame.
    overlays.enabled = true;
    setKeysScreenLines(gameKeys());
    setFrameComposer(composeOverlays);
    // Recorded by default; --replay FILE plays a recording back instead.
    editPath = options.editPath;
    const int status = runWindowSession({options.record, options.replayPath, options.speed, options.scale, "", options.edit}, sdlPlatform,
                                        options.edit ? runMaker : gameMain);
    stopSdl();
    if (sdlWindowFailedAtStart()) {
        std::fprintf(stderr, "orv: the game window could not be opened\n");
        return 1;
    }
    return status;
}
