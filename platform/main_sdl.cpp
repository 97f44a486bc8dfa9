// The game: the real program over the SDL window.
#include <SDL.h>

#include <cstdio>

#include "core/main_loop.h"
#include "platform/platform.h"
#include "platform/sdl_backend.h"

int main(int, char**) {
    if (!startSdl()) {
        std::fprintf(stderr, "orv: no display could be opened: %s\n", SDL_GetError());
        return 1;
    }
    usePlatform(&sdlPlatform);
    ignoreFileSizeSignal();
    // Pictures, sounds and saves lie beside the executable, wherever the
    // game was started from.
    setGameDataDirectory(executableDirectory());
    int status = gameMain();
    stopSdl();
    if (sdlWindowFailedAtStart()) {
        std::fprintf(stderr, "orv: the game window could not be opened\n");
        return 1;
    }
    return status;
}
