// The pointer from screen pixels to frame-buffer pixels, for every backend
// that shows the frame in a rectangle of the screen.
#pragma once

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
