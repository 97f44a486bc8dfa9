/*
 * Returns a picture's pixel memory and empties its slot.
 */
#include "render/images.h"

#include <cstdlib>

// Pixels must come from malloc; after the reset, a repeated call frees null, which does nothing.
void releaseImage(ImageSlot& slot) {
    std::free(slot.pixels);
    slot = ImageSlot{};
}
