// Keys, buttons and the pointer over SDL, as the game polls them.
#pragma once
#include <SDL.h>

#include "platform/key_bindings.h"
#include "platform/pointer_frame.h"

// The virtual key a keyboard key stands for, or 0 for a key the game does
// not use. Letters follow the keyboard layout (the keycode), everything else
// the key's place (the scancode).
int virtualKeyForKey(SDL_Scancode scancode, SDL_Keycode keycode);

int sdlKeyIsDown(int virtualKey);

// The player's bindings, keyed by scancode. Mouse buttons keep answering
// their own virtual keys beside any key bound to them.
KeyBindings& sdlKeyBindings();
// The keyboard as the bindings see it: a key's usual answer and its name.
const Keyboard& sdlKeyboard();
// While the keys screen is open the game is answered no key; the keys and
// buttons held as it closes stay unseen until let go (sdlLetGo, with every
// event).
void sdlHideHeldKeys();
void sdlLetGo(const SDL_Event& event);
// A key by the name on it (SDL's key names: "F", "Left Shift", "Keypad 5"),
// found where the keyboard layout has it; SDL_SCANCODE_UNKNOWN when none.
SDL_Scancode sdlScancodeFromName(const char* name);
int sdlPointerX();
int sdlPointerY();
// The pointer in screen pixels.
void pointerOnScreen(int& x, int& y);
