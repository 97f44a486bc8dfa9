// What the X display refuses: a window closed from outside, a connection
// dropped. Seen by the window, which then draws no more, and by the
// backend, which then ends the loop.
#pragma once
#include <SDL.h>

// Under X11, from now on: a refused request marks the display as refusing
// (said once on the terminal); a lost connection calls endNow, when given,
// and ends the program at once.
void sdlWatchTheDisplay(void (*endNow)());
// True once the display refused a request: the window was closed from
// outside, and nothing more is drawn into it.
bool sdlDisplayRefused();
// SDL_DestroyWindow, with what the display says about it heard at once.
void sdlDestroyWindow(SDL_Window* window);
