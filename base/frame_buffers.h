// The frame the game draws into and the pick ids drawn with it; not world
// state. Allocated by startUp, kept until shutDown.
#pragma once
#include <cstdint>

extern uint8_t* frameBuffer;  // screenWidth x screenHeight, four bytes a pixel (RGB used), row 0 at the bottom
extern int32_t* pickBuffer;   // one pick id per pixel, same indexing
