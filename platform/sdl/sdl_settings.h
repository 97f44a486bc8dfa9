// The player's settings over the SDL window: key names follow the keyboard's
// layout (so they are read after SDL's video has started), the bindings go
// into the window's key table and the pad.* lines into the gamepad's mapping.
#pragma once
#include <SDL.h>

#include "platform/player_settings.h"

extern const SettingsBackend sdlSettings;

// The keys screen (F9): opened or closed, and a fresh press of a key while
// it is open; a binding changed there is written back at once.
void sdlToggleKeysScreen();
void sdlKeysScreenKey(SDL_Scancode key);
