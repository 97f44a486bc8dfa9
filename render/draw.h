// Drawing into the frame buffer and the pick buffer. Everything is clipped
// pixel by pixel to the 320 x 240 frame; y grows upward.
#pragma once
#include <cstdint>

void fillFrame(uint8_t r, uint8_t g, uint8_t b);
void putPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b);
void putPickId(int x, int y, int32_t id);
void drawLine(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b);
void drawSprite(int x, int y, int slot);  // skips (0,0,0) and (255,0,246)
void drawImage(int x, int y, int slot);   // every pixel
void pickImage(int x, int y, int slot, int32_t id);  // rows y+1 .. y+h

// Reads back, for input handling and tests; 0 outside the frame.
int32_t pickIdAt(int x, int y);
