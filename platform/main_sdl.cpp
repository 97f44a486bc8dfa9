// The game: the real program over the SDL window.
#include <cstdio>

#include "core/main_loop.h"
#include "platform/sdl_backend.h"

int main(int, char**) {
    if (!startSdl()) {
        std::fprintf(stderr, "orv: no display could be opened\n");
        return 1;
    }
    usePlatform(&sdlPlatform);
    setGameDataDirectory(executableDirectory());
    int status = gameMain();
    stopSdl();
    return status;
}
