// Shared set-up for tests: the world tables over the headless backend, with
// the pictures of the build directory.
#pragma once
#include <gtest/gtest.h>

#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "core/startup.h"
#include "platform/headless.h"
#include "tools/headless_start.h"

struct FrameColour {
    uint8_t r, g, b;
};

// How many frame-buffer pixels of the rectangle (both corners included) have
// exactly this colour.
inline int pixelsOfColour(int x0, int y0, int x1, int y1, FrameColour c) {
    int count = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const uint8_t* p = frameBuffer + (y * screenWidth + x) * 3;
            if (p[0] == c.r && p[1] == c.g && p[2] == c.b) ++count;
        }
    return count;
}

class WorldTest : public testing::Test {
protected:
    void SetUp() override {
        startHeadlessWorld(ORV_BUILD_DIR);
        headlessClearEvents();
    }
    void TearDown() override { shutDown(); }
};
