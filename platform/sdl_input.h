// Keys, buttons and the pointer over SDL, as the game polls them.
#pragma once
#include <SDL.h>

// The virtual key a keyboard key stands for, or 0 for a key the game does
// not use. Letters follow the keyboard layout (the keycode), everything else
// the key's place (the scancode).
int virtualKeyForKey(SDL_Scancode scancode, SDL_Keycode keycode);

// Screen pixels to frame-buffer pixels over a window spanning [start, end):
// x from the window's left edge, y from its bottom edge, both in single
// precision and truncated. Left of or below the window the result is
// negative; it never overflows, whatever the window's size.
int frameXFromScreen(int pointerX, int windowLeft, int windowRight);
int frameYFromScreen(int pointerY, int windowTop, int windowBottom);

// The pointer at screen (x, y) off a window at (left, top) of the given size:
// far outside the frame on each side it has left (pointerFarOutside), the
// usual conversion on an axis still over the window's span.
void offWindowFramePosition(int x, int y, int left, int top, int width, int height, int& frameX, int& frameY);

int sdlKeyIsDown(int virtualKey);
int sdlPointerX();
int sdlPointerY();
// The pointer in screen pixels.
void pointerOnScreen(int& x, int& y);
