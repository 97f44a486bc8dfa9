// The image table: pictures read from BMP files at start-up, addressed by
// slot number everywhere else.
#pragma once
#include <cstdint>
#include <cstdio>

struct ImageSlot {
    uint8_t* pixels = nullptr;  // width x height x 3, RGB, row 0 = bottom row
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerPixel = 0;
};

// The image table: imageCapacity slots, allocated by startUp.
extern ImageSlot* images;

void releaseImage(ImageSlot& slot);

// Reads one 24-bit BMP into a slot; returns 1 on success. A file that cannot
// be opened is reported in a message box; a file that is not a 24-bit BMP, or
// whose size is 0 or beyond maxBitmapSide, leaves the slot as it was; a file
// cut short leaves the slot empty.
int loadBitmap(const char* path, int slot);
// The reading part of loadBitmap, from an open file at its start.
int readBitmap(std::FILE* file, ImageSlot& slot);

inline constexpr int32_t maxBitmapSide = 4096;

// One picture of the catalogue: the slot it fills and the file it comes from,
// <directory>/<name>.bmp beside the game.
struct ImageCatalogueEntry {
    int32_t slot;
    const char* directory;
    const char* name;
};
inline constexpr int imageCatalogueSize = 186;
extern const ImageCatalogueEntry imageCatalogue[imageCatalogueSize];

// Runs the picture catalogue, group by group.
void loadAllImages();
