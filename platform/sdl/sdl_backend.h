// The SDL window backend.
#pragma once
#include <SDL.h>

#include "platform/platform.h"

extern const Platform sdlPlatform;

struct SdlStart {
    bool fullscreen = false;  // the first window opens fullscreen
    bool verbose = false;     // tell on the terminal how sound was opened
};

// Starts SDL's video and sound; false when no display can be reached. A
// missing sound device only makes the game silent.
bool startSdl(const SdlStart& start = {});

// From now on SIGINT and SIGTERM end the game at once: the loop quits at its
// next message, as the window's quit does; while a message box waits for the
// player, endNow (which must not return) is called from another thread. To
// be called first thing, before SDL or anything else starts a thread.
void sdlEndOnSignals(void (*endNow)());
void stopSdl();
// The player's volume (percent) and mute at the start; F6 to F8 change them.
void sdlStartSound(int percent, bool mute);

// True when the first window of the run could not be opened: the loop is
// then asked to end, since no key could reach it.
bool sdlWindowFailedAtStart();
