// Shared set-up for tests: the world tables over the headless backend, with
// the pictures of the build directory; units placed by hand, whole frames
// driven as the main loop runs them, and what the game asked of the machine.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/frame_buffers.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "core/main_loop.h"
#include "core/startup.h"
#include "platform/headless/headless.h"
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

// Each saved block of the world as it is in memory, whole (the cells and
// run entries no save holds included), in file order.
using WorldBlocksBytes = std::vector<std::vector<uint8_t>>;
inline WorldBlocksBytes savedBlocksInMemory() {
    WorldBlocksBytes blocks;
    for (int b = 0; b < savedBlockCount; ++b) {
        const auto* bytes = static_cast<const uint8_t*>(worldBlocks[b].data());
        blocks.emplace_back(bytes, bytes + worldBlocks[b].bytes);
    }
    return blocks;
}

// The unit at (x, y) on `level`, of `kind`, in play and aiming at no one;
// every other field stays as it was.
inline Unit& placeUnit(int unit, int x, int y, int level, int kind) {
    Unit& u = units[unit];
    u.x = static_cast<uint16_t>(x);
    u.y = static_cast<uint16_t>(y);
    u.level = static_cast<uint16_t>(level);
    u.kind = static_cast<uint16_t>(kind);
    u.active = 1;
    u.target = -1;
    return u;
}

// Runs `step` once with `keys` held down, and lets them go again.
template <class Step>
void withKeysHeld(const std::vector<int>& keys, Step step) {
    for (int key : keys) headlessSetKey(key, true);
    step();
    for (int key : keys) headlessSetKey(key, false);
}

// One whole frame with `keys` held down, as the main loop runs it.
inline void runFrame(const std::vector<int>& keys = {}) {
    withKeysHeld(keys, [] {
        beginFrame();
        gameFrame();
    });
}

inline void runFrames(int count) {
    for (int f = 0; f < count; ++f) runFrame();
}

// The lengths of the pauses since the events were last cleared, in order.
inline std::vector<int> pauses() {
    std::vector<int> found;
    for (const HeadlessEvent& event : headlessEvents())
        if (event.kind == HeadlessEvent::pause) found.push_back(event.milliseconds);
    return found;
}

// The paths of the sounds started, in order.
inline std::vector<std::string> sounds() {
    std::vector<std::string> found;
    for (const HeadlessEvent& event : headlessEvents())
        if (event.kind == HeadlessEvent::sound) found.push_back(event.text);
    return found;
}

inline int soundStops() {
    int stops = 0;
    for (const HeadlessEvent& event : headlessEvents()) stops += event.kind == HeadlessEvent::soundStopped;
    return stops;
}

class WorldTest : public testing::Test {
protected:
    void SetUp() override {
        startHeadlessWorld(ORV_BUILD_DIR);
        headlessClearEvents();
    }
    void TearDown() override { shutDown(); }
};
