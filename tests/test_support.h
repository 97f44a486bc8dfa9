// Shared set-up for tests: the world tables over the headless backend, with
// the pictures of the build directory.
#pragma once
#include <gtest/gtest.h>

#include "core/config.h"
#include "core/game_state.h"
#include "core/world.h"
#include "platform/headless.h"

class WorldTest : public testing::Test {
protected:
    void SetUp() override {
        startHeadlessWorld(ORV_BUILD_DIR);
        headlessClearEvents();
    }
    void TearDown() override { shutDown(); }
};
