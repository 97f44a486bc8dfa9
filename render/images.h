// The image table: pictures read from BMP files at start-up, addressed by
// slot number everywhere else.
#pragma once
#include <cstdint>

struct ImageSlot {
    uint8_t* pixels = nullptr;  // width x height x 3, RGB, row 0 = bottom row
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerPixel = 0;
};

void releaseImage(ImageSlot& slot);

// Reads one 24-bit BMP into a slot; returns 1 on success.
int loadBitmap(const char* path, int slot);

// Runs the picture catalogue, group by group.
void loadAllImages();
