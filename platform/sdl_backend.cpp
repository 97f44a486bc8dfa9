/*
 * Fills the Platform table with functions that work without a window. startSdl has to succeed
 * before the table is used, since events and delays go through SDL, and stopSdl ends it.
 */
#include "platform/sdl_backend.h"

#include <SDL.h>

#include <ctime>

// The window is not built yet; this backend only keeps the loop alive.
namespace {
int keyIsDown(int) { return 0; }
int pointerOutside() { return -1; }
int takeMessage() {
    // Takes at most one event per call and doesn't wait, so an empty queue gives messageNone at
    // once.
    SDL_Event event;
    if (!SDL_PollEvent(&event)) return messageNone;
    return event.type == SDL_QUIT ? messageQuit : messageOther;
}
void pause(int milliseconds) { SDL_Delay(static_cast<Uint32>(milliseconds)); }
void playSoundFile(const char*) {}
void stop() {}
int messageBox(const char*, const char*, int) { return 1; }
int64_t seconds() { return static_cast<int64_t>(time(nullptr)); }
int openWindow(const char*, int, int, int, int) { return 0; }
void nothing() {}
// Draws nothing; the 16 ms wait stops a loop that presents each round from spinning, at roughly 60
// rounds a second.
void present(const uint8_t*, int) { SDL_Delay(16); }
void move(int, int) {}
}  // namespace

// The entries are matched by position, so their order must follow the members of Platform; several
// share a signature, and swapping those would still compile.
const Platform sdlPlatform = {
    keyIsDown, pointerOutside, pointerOutside, takeMessage, pause, playSoundFile, stop,
    messageBox, seconds, openWindow, nothing, nothing, present, move, nothing,
};

bool startSdl() { return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }
void stopSdl() { SDL_Quit(); }
