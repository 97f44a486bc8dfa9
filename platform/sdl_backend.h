// The SDL window backend.
#pragma once
#include "platform/platform.h"

extern const Platform sdlPlatform;

// Starts SDL's video and sound; false when no display can be reached. A
// missing sound device only makes the game silent.
bool startSdl();
void stopSdl();

// True when the first window of the run could not be opened: the loop is
// then asked to end, since no key could reach it.
bool sdlWindowFailedAtStart();
