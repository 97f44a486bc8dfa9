// The game: the real program over the SDL window.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "base/config.h"
#include "core/main_loop.h"
#include "core/overlays.h"
#include "platform/game_directories.h"
#include "platform/platform.h"
#include "platform/record/record_session.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_options.h"

#ifndef ORV_VERSION
#define ORV_VERSION "unknown"
#endif

int main(int argc, char** argv) {
    GameOptions options;
    std::string error;
    if (!parseGameOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "orv: %s\n%s", error.c_str(), gameUsage().c_str());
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
    if (!useGameDirectories(options.saveDirectory, directories, error))
        std::fprintf(stderr, "orv: %s; saving will not work\n", error.c_str());
    if (options.verbose)
        std::fprintf(stderr, "orv: pictures and sounds in %s, saves in %s\n", directories.data.c_str(),
                     saveDirectory().c_str());
    if (options.scale > 0) settings.windowScale = options.scale;
    if (!startSdl({options.fullscreen, options.verbose})) {
        std::fprintf(stderr, "orv: no display could be opened: %s\n", SDL_GetError());
        return 1;
    }
    usePlatform(&sdlPlatform);
    ignoreFileSizeSignal();
    // The player's own help, log and carried item over the game's frame.
    overlays.enabled = true;
    // Recorded by default; --replay FILE plays a recording back instead.
    const int status = runWindowSession({options.record, options.replayPath, options.speed}, sdlPlatform, gameMain);
    stopSdl();
    if (sdlWindowFailedAtStart()) {
        std::fprintf(stderr, "orv: the game window could not be opened\n");
        return 1;
    }
    return status;
}
