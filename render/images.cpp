/*
 * Releasing frees a slot's pixels and nulls them, so repeating it frees nothing.
 */
#include "render/images.h"

#include <cstdlib>

ImageSlot* images = nullptr;

void releaseImage(ImageSlot& slot) {
    std::free(slot.pixels);
    slot = ImageSlot{};
}
