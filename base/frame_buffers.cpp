/*
 * Holds the two per-pixel buffer pointers, null until start-up allocates them.
 */
#include "base/frame_buffers.h"

uint8_t* frameBuffer = nullptr;
int32_t* pickBuffer = nullptr;
