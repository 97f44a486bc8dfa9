// Text in the two bitmap fonts. Callers format into textLine, then draw it.
#pragma once
#include <cstdint>

extern char textLine[256];

// Formats into textLine (printf-style), truncating at 255 characters.
void formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

void drawText(int x, int y, uint8_t r, uint8_t g, uint8_t b);
void drawTextPick(int x, int y, uint8_t r, uint8_t g, uint8_t b, int32_t id);
void drawTextLarge(int x, int y, uint8_t r, uint8_t g, uint8_t b);

// Width in pixels of textLine in the small font.
int textWidth();
