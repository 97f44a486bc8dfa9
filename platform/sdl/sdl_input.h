// Keys, buttons and the pointer over SDL, as the game polls them.
#pragma once
#include <SDL.h>

#include "platform/pointer_frame.h"

// The virtual key a keyboard key stands for, or 0 for a key the game does
// not use. Letters follow the keyboard layout (the keycode), everything else
// the key's place (the scancode).
int virtualKeyForKey(SDL_Scancode scancode, SDL_Keycode keycode);

int sdlKeyIsDown(int virtualKey);
int sdlPointerX();
int sdlPointerY();
// The pointer in screen pixels.
void pointerOnScreen(int& x, int& y);
