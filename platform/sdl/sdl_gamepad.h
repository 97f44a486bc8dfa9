// Gamepads through SDL's game controller API, plugged in or out at any
// time: the left stick moves the pointer, the buttons answer virtual keys
// (A the left button, B the right, X the middle, Y the inventory, the d-pad
// the arrows, the shoulders keypad - and +, Start Escape, Back H).
#pragma once
#include <SDL.h>

// Opens a controller that was plugged in, closes one taken away.
void sdlGamepadEvent(const SDL_Event& event);
// True while a button of any open controller that answers virtualKey is held.
int sdlGamepadHolds(int virtualKey);
// Once a frame: the left stick moves the pointer over the window, the
// further and the longer it is pushed, the faster.
void sdlGamepadTick();
void sdlCloseGamepads();

// The player's mapping: the button of SDL's name ("a", "leftshoulder",
// "dpup") answers virtualKey, or nothing for 0. False for an unknown button.
bool sdlMapPadButton(const char* button, int virtualKey);
void sdlResetPadMapping();
