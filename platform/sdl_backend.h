// The SDL window backend.
#pragma once
#include "platform/platform.h"

extern const Platform sdlPlatform;

// Starts SDL's video; false when no display can be reached.
bool startSdl();
void stopSdl();
