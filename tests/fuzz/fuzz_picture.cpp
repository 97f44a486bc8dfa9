// libFuzzer: the picture reader on arbitrary bytes. Whatever it accepts must
// hold exactly width x height x 3 bytes of pixels.
#include <cstdint>
#include <cstdio>

#include "render/images.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file) return 0;
    ImageSlot slot;
    const int loaded = readBitmap(file, slot);
    std::fclose(file);
    if (loaded) {
        if (!slot.pixels || slot.width <= 0 || slot.height <= 0 || slot.bytesPerPixel != 3) __builtin_trap();
        // Every pixel byte is there to be read (the address sanitizer checks).
        volatile uint8_t sum = 0;
        const size_t bytes = static_cast<size_t>(slot.width) * static_cast<size_t>(slot.height) * 3;
        for (size_t i = 0; i < bytes; i += 61) sum = static_cast<uint8_t>(sum + slot.pixels[i]);
        sum = static_cast<uint8_t>(sum + slot.pixels[bytes - 1]);
    } else if (slot.pixels) {
        __builtin_trap();
    }
    releaseImage(slot);
    return 0;
}
