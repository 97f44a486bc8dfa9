// The game window and its OpenGL context over SDL.
#pragma once
#include <SDL.h>

#include <cstdint>

int sdlOpenWindow(const char* title, int width, int height, int colourBits, int fullscreenFlag);
void sdlCloseWindow();
void sdlClearContext();
void sdlPresent(const uint8_t* rgb, int scale);
void sdlMoveWindowToPointer(int width, int height);
void sdlShowCursor();

// The open window, or null.
SDL_Window* gameSdlWindow();
// True once a window has been opened in this run.
bool sdlWindowEverOpened();

// The cross-hair pointer of the window; made once SDL's video runs.
void createCrossHair();
void freeCrossHair();
