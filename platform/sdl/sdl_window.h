// The game window and its OpenGL context over SDL.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/platform.h"

OpenedWindow sdlOpenWindow(const char* title, int scale, int colourBits, int fullscreenFlag);
void sdlCloseWindow();
void sdlClearContext();
void sdlPresent(const uint8_t* rgb, int scale);
// The window's top-left corner to (x, y) on the screen and its size to
// width x height, moved as far as it takes to lie wholly on the display
// that holds (x, y); a fullscreen window stays as it is.
void sdlPlaceWindow(int x, int y, int width, int height);
// Where a window of `size` wanted at `wanted` starts, along one side of a
// display that begins at `start` and is `length` long, to lie wholly on it
// (at its start when it is larger than the display).
int keptOnScreen(int wanted, int size, int start, int length);
void sdlShowCursor();

// F11: between the window and fullscreen, where the frame is shown at the
// largest whole scale that fits, centred on black. The window's own scale is
// kept for the way back.
void sdlToggleFullscreen();
// Whether the first window of the run opens fullscreen (--fullscreen).
void sdlStartFullscreen(bool wanted);
// Whether the frame is shown fullscreen now.
bool sdlFullscreen();

// Where on the screen the frame is shown, in screen coordinates: the
// window's inside, or the centred picture in fullscreen. False without a window.
bool sdlPictureRect(int& left, int& top, int& width, int& height);

struct ScreenRect {
    int left, top, width, height;
};
// The frame's place inside a fullscreen window of windowWidth x windowHeight
// units whose drawable has pixelsWide x pixelsHigh pixels, in window units.
ScreenRect fullscreenPicture(int windowWidth, int windowHeight, int pixelsWide, int pixelsHigh);

// The largest whole scale of the frame buffer within width x height pixels,
// at least 1; and the wanted scale, lowered to that when it is larger.
int largestScaleWithin(int width, int height);
int scaleFittingWithin(int wanted, int width, int height);

// The open window, or null.
SDL_Window* gameSdlWindow();
// True once a window has been opened in this run.
bool sdlWindowEverOpened();

// The cross-hair pointer of the window; made once SDL's video runs.
void createCrossHair();
void freeCrossHair();
