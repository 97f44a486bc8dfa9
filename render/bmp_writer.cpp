/*
 * Builds a whole BMP file in memory, headers first and then the pixel rows, and hands it to
 * writeWholeFile in one piece. The frame variant only supplies the screen's size.
 */
#include "render/bmp_writer.h"

#include <vector>

#include "base/config.h"
#include "platform/files.h"
#include "render/little_endian.h"

bool writeBmp(const std::string& path, int width, int height, const uint8_t* rgb) {
    if (width <= 0 || height <= 0) return false;
    // Rounds up to a multiple of four: width 5 has 15 bytes of pixels and takes 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(height);
    std::vector<uint8_t> out;
    out.reserve(54 + dataBytes);
    out.push_back('B');
    out.push_back('M');
    appendLittle32(out, 54 + dataBytes);
    appendLittle32(out, 0);
    appendLittle32(out, 54);
    appendLittle32(out, 40);
    appendLittle32(out, static_cast<uint32_t>(width));
    // A positive height means bottom row first, which is the order of `rgb`, so no row is flipped.
    appendLittle32(out, static_cast<uint32_t>(height));
    appendLittle16(out, 1);
    appendLittle16(out, 24);
    appendLittle32(out, 0);
    appendLittle32(out, dataBytes);
    appendLittle32(out, 2835);
    appendLittle32(out, 2835);
    appendLittle32(out, 0);
    appendLittle32(out, 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgb + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            // The file wants blue, green, red.
            out.push_back(row[x * 3 + 2]);
            out.push_back(row[x * 3 + 1]);
            out.push_back(row[x * 3]);
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    std::string error;
    // The error text is dropped; callers learn only success or failure.
    return writeWholeFile(path, out, error);
}

bool writeFrameBmp(const std::string& path, const uint8_t* frameRgb) {
    return writeBmp(path, screenWidth, screenHeight, frameRgb);
}
