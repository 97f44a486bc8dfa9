#include "platform/pointer_frame.h"

#include <cmath>
#include <cstdint>

#include "base/config.h"
#include "platform/platform.h"

namespace {
// A window narrower than this many pixels is no window; keeps the result
// finite and inside the int range.
constexpr float largestFrameCoordinate = 1 << 24;

int frameFromOffset(int64_t offset, int64_t extent, float frameSize) {
    if (extent <= 0) return -1;
    float scaled = static_cast<float>(offset) / static_cast<float>(extent) * frameSize;
    // Truncating toward zero would put one pixel left of the window on
    // column 0; rounding down keeps it outside.
    scaled = std::floor(scaled);
    if (scaled > largestFrameCoordinate) return static_cast<int>(largestFrameCoordinate);
    if (scaled < -largestFrameCoordinate) return -static_cast<int>(largestFrameCoordinate);
    return static_cast<int>(scaled);
}
}  // namespace

int frameXFromScreen(int pointerX, int windowLeft, int windowRight) {
    return frameFromOffset(int64_t{pointerX} - windowLeft, int64_t{windowRight} - windowLeft,
                           static_cast<float>(screenWidth));
}

int frameYFromScreen(int pointerY, int windowTop, int windowBottom) {
    return frameFromOffset(int64_t{windowBottom} - pointerY, int64_t{windowBottom} - windowTop,
                           static_cast<float>(screenHeight));
}

void offWindowFramePosition(int x, int y, int left, int top, int width, int height, int& frameX, int& frameY) {
    const bool leftOf = x < left, rightOf = int64_t{x} >= int64_t{left} + width;
    const bool above = y < top, below = int64_t{y} >= int64_t{top} + height;
    // Over the window's rectangle with another window on top: no side to
    // take, so left of and below.
    if (!leftOf && !rightOf && !above && !below) {
        frameX = frameY = -pointerFarOutside;
        return;
    }
    frameX = leftOf ? -pointerFarOutside : rightOf ? pointerFarOutside : frameXFromScreen(x, left, left + width);
    frameY = below ? -pointerFarOutside : above ? pointerFarOutside : frameYFromScreen(y, top, top + height);
}
