// The map view: the 20 x 15 cells of the shown level with everything on them.
#pragma once
#include <cstdint>

#include "base/view.h"

// Block 2 of the game frame, and the picture behind the save and load messages.
void drawMapView();


// The picture slot drawn for a cell code; 0 when the code draws nothing.
int cellPicture(uint8_t code);

// Where a bar from `start`, `length` pixels long when full, ends for value
// out of maximum: trunc(start + value * length / maximum) in single
// precision, kept on the bar.
int barEnd(int start, int length, float value, float maximum);

// textLine in the small font over a one-pixel black shadow down and to the
// right, so that labels stay readable over walls, furniture and pictures.
void drawShadowedText(int x, int y, uint8_t r, uint8_t g, uint8_t b);
