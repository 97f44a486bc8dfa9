// Keys, buttons and the pointer over SDL, as the game polls them.
#pragma once
#include <SDL.h>

#include "platform/pointer_frame.h"

// The virtual key a keyboard key stands for, or 0 for a key the game does
// not use. Letters follow the keyboard layout (the keycode), everything else
// the key's place (the scancode).
int virtualKeyForKey(SDL_Scancode scancode, SDL_Keycode keycode);

int sdlKeyIsDown(int virtualKey);

// The player's bindings: these keys, and no longer the usual ones, answer
// virtualKey; a key bound here answers nothing else. Mouse buttons keep
// answering their own virtual keys beside any key bound to them.
void sdlBindKeys(int virtualKey, const SDL_Scancode* keys, int count);
void sdlClearKeyBindings();
// A key by the name on it (SDL's key names: "F", "Left Shift", "Keypad 5"),
// found where the keyboard layout has it; SDL_SCANCODE_UNKNOWN when none.
SDL_Scancode sdlScancodeFromName(const char* name);
int sdlPointerX();
int sdlPointerY();
// The pointer in screen pixels.
void pointerOnScreen(int& x, int& y);
