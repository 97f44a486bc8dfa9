// The game: the real program over the SDL window.
#include <SDL.h>

#include <cstdio>

#include "core/main_loop.h"
#include "platform/record_session.h"
#include "platform/sdl_backend.h"

int main(int argc, char** argv) {
    if (!startSdl()) {
        std::fprintf(stderr, "orv: no display could be opened: %s\n", SDL_GetError());
        return 1;
    }
    usePlatform(&sdlPlatform);
    // Pictures, sounds and saves lie beside the executable, wherever the
    // game was started from.
    setGameDataDirectory(executableDirectory());
    // Recorded by default; --replay FILE plays a recording back instead.
    int status = runWindowSession(argc, argv, sdlPlatform, gameMain);
    stopSdl();
    if (sdlWindowFailedAtStart()) {
        std::fprintf(stderr, "orv: the game window could not be opened\n");
        return 1;
    }
    return status;
}
