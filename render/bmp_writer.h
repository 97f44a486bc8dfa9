// Writes 24-bit uncompressed BMP files (rows padded to 4 bytes, bottom row
// first), for the asset generator and for screenshots of the frame buffer.
#pragma once
#include <cstdint>
#include <string>

// rgb: width x height pixels, RGB order, row 0 = bottom row.
bool writeBmp(const std::string& path, int width, int height, const uint8_t* rgb);

// The current frame buffer.
bool writeFrameBmp(const std::string& path, const uint8_t* frameRgb);
