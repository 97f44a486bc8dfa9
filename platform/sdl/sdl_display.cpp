#include "platform/sdl/sdl_display.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {
void (*endingNow)() = nullptr;

// A window closed from outside (another X client destroying it) makes the
// display refuse the requests that draw into it; Xlib's own handler would
// end the program there, without the recording's closing block. The loop is
// asked to end instead, as the window's quit does. A connection the display
// dropped (an X client killing ours) cannot be drawn to again: the game ends
// at once, its recording closed.
std::atomic<bool> displayRefused{false};

int onDisplayError(Display*, XErrorEvent* error) {
    if (!displayRefused.exchange(true))
        std::fprintf(stderr, "orv: the display refused to draw the window (request %d, error %d): was it closed "
                             "from outside? The game ends.\n",
                     error->request_code, error->error_code);
    return 0;
}

int onDisplayLost(Display*) {
    std::fprintf(stderr, "orv: the connection to the display was lost; the game ends\n");
    if (endingNow) endingNow();
    _exit(0);
}
}  // namespace

void sdlWatchTheDisplay(void (*endNow)()) {
    endingNow = endNow;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    XSetErrorHandler(onDisplayError);
    XSetIOErrorHandler(onDisplayLost);
}

bool sdlDisplayRefused() { return displayRefused; }

void sdlDestroyWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Display* display =
        SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.display : nullptr;
    SDL_DestroyWindow(window);
    // The display's refusal of a window closed from outside comes now, to
    // the handler above, and not while SDL closes the connection at the end
    // with Xlib's own handler back in place.
    if (display) XSync(display, False);
}
