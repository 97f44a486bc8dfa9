// A whole road over the real window with a rebound key and a virtual
// gamepad: start a game, select a member, walk, open the inventory, save.
// Runs only where window_gamepad.sh gives it a display (ORV_ROAD_DISPLAY).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "base/tables.h"
#include "base/view.h"
#include "core/main_loop.h"
#include "platform/game_directories.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_settings.h"
#include "render/draw.h"
#include "render/pick_ids.h"
#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {
// One step of the road: acts each frame until it says it is done.
using Step = std::function<bool(int frameInStep)>;

struct Road {
    std::vector<Step> steps;
    size_t at = 0;
    int frameInStep = 0;
    int totalFrames = 0;
    std::string failure;
};
Road road;
SDL_Joystick* pad = nullptr;

void key(const char* action, const char* keys) {
    const std::string command = std::string("xdotool ") + action + " " + keys;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The stick pushed toward a frame pixel, gently when near; true once there.
bool steerTo(int x, int y) {
    const int dx = x - pointerX(), dy = y - pointerY();
    const auto axis = [](int d, bool flipped) {
        const int toward = flipped ? -d : d;
        if (toward == 0) return 0;
        const int size = std::abs(toward) > 20 ? 32767 : 12000 + 1000 * std::abs(toward);
        return toward > 0 ? std::min(size, 32767) : -std::min(size, 32767);
    };
    const bool there = std::abs(dx) <= 1 && std::abs(dy) <= 1;
    // Frame y grows upward, the stick's downward.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(there ? 0 : axis(dx, false)));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(there ? 0 : axis(dy, true)));
    return there;
}

// Holds a pad button for one frame, as a tap: what it starts pauses the
// game, and a button still held after the pause would act again.
bool pressButton(SDL_GameControllerButton button, int frame) {
    SDL_JoystickSetVirtualButton(pad, button, frame < 1 ? 1 : 0);
    return frame >= 8;
}

// The middle of the first pixel run carrying a pick id, or false.
bool findPick(int32_t id, int& x, int& y) {
    for (int py = screenHeight - 1; py >= 0; --py)
        for (int px = 0; px < screenWidth; ++px)
            if (pickIdAt(px, py) == id) {
                x = px + 1;
                y = py - 3;
                return true;
            }
    return false;
}

bool cellTaken(int x, int y, int level) {
    for (int i = 0; i < unitCapacity; ++i)
        if (units[i].active == 1 && units[i].x == x && units[i].y == y && units[i].level == level) return true;
    return false;
}

Platform stepped;
void steppedPresent(const uint8_t* rgb, int scale) {
    sdlPlatform.present(rgb, scale);
    ++road.totalFrames;
    if (road.totalFrames > 60 * 60 && road.failure.empty()) road.failure = "the road took over a minute";
    if (road.at >= road.steps.size() || !road.failure.empty()) {
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return;
    }
    if (road.steps[road.at](road.frameInStep++)) {
        ++road.at;
        road.frameInStep = 0;
    }
}
}  // namespace

TEST(GamepadRoad, AReboundKeyAndAVirtualPadPlayAWholeRoad) {
    if (!std::getenv("ORV_ROAD_DISPLAY")) GTEST_SKIP() << "window_gamepad.sh runs this on a display of its own";
    const fs::path scratch = freshScratchDirectory("orv-road");
    fs::create_directories(scratch / "config/orv");
    // Return is K and S is F: the start and the save chord come from the rebound keys.
    std::ofstream(scratch / "config/orv/orv.conf") << "key.Return = K\nkey.S = F\n";
    GameDirectories directories;
    std::string error;
    ASSERT_TRUE(useGameDirectories((scratch / "map").string(), directories, error)) << error;
    ASSERT_TRUE(startSdl()) << SDL_GetError();
    loadPlayerSettings(sdlSettings, (scratch / "config/orv/orv.conf").string());

    SDL_VirtualJoystickDesc desc = {};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();

    int member = -1, walkX = 0, walkY = 0, fromX = 0, fromY = 0;
    road = Road{};
    road.steps = {
        // The title menu, then K for Return starts a game.
        [](int f) { return f >= 30; },
        [](int f) {
            if (f == 0) key("keydown", "k");
            if (f == 10) key("keyup", "k");
            return f >= 12;
        },
        [](int f) {
            if (game.inGame != 1) road.failure = "K, bound to Return, did not start a game";
            return f >= 70;  // orders wait for the game's first second
        },
        // The stick to the second member's line of the panel, A selects.
        [&](int) {
            int x = 0, y = 0;
            member = game.selectedUnit == 1 ? 2 : 1;
            if (!findPick(panelPickBase + member, x, y)) road.failure = "no panel line for a member";
            return steerTo(x, y);
        },
        [](int f) { return pressButton(SDL_CONTROLLER_BUTTON_A, f); },
        [&](int) {
            if (game.selectedUnit != member) road.failure = "A over a member's line did not select it";
            const Unit& unit = units[member];
            fromX = unit.x;
            fromY = unit.y;
            // A free cell two or three steps away, in view.
            for (int d : {2, -2, 3, -3})
                if (!cellTaken(unit.x + d, unit.y, unit.level) && unit.x + d - game.viewX > 0 &&
                    unit.x + d - game.viewX < viewColumns - 5) {
                    walkX = unit.x + d;
                    walkY = unit.y;
                    return true;
                }
            road.failure = "no free cell beside the member";
            return true;
        },
        [&](int) { return steerTo((walkX - game.viewX) * tileSize + 8, (walkY - game.viewY) * tileSize + 8); },
        [](int f) { return pressButton(SDL_CONTROLLER_BUTTON_B, f); },
        [&](int f) {
            const Unit& unit = units[member];
            if (unit.x != fromX || unit.y != fromY) return true;
            if (f > 600) road.failure = "B over a free cell did not make the member walk";
            return false;
        },
        // Y opens the inventory and closes it again.
        [](int f) { return pressButton(SDL_CONTROLLER_BUTTON_Y, f); },
        [](int f) {
            if (f == 0 && game.inventoryOpen != 1) road.failure = "Y did not open the inventory";
            return f >= 10;
        },
        [](int f) { return pressButton(SDL_CONTROLLER_BUTTON_Y, f); },
        // Control, F (bound to S) and 1, held through the save's pause.
        [](int f) {
            if (f == 0 && game.inventoryOpen != 0) road.failure = "Y did not close the inventory";
            if (f == 0) key("keydown", "Control_L keydown f keydown 1");
            if (f == 40) key("keyup", "1 keyup f keyup Control_L");
            return f >= 60;
        },
        // Taken away, the pad answers nothing.
        [](int f) {
            if (f == 0) {
                SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_Y, 1);
                SDL_JoystickClose(pad);
                SDL_JoystickDetachVirtual(0);
                pad = nullptr;
            }
            if (f == 10 && sdlGamepadHolds('I')) road.failure = "a pad taken away still answers";
            return f >= 12;
        },
    };
    stepped = sdlPlatform;
    stepped.present = steppedPresent;
    usePlatform(&stepped);
    gameMain();
    stopSdl();
    EXPECT_EQ(road.failure, "");
    EXPECT_EQ(road.at, road.steps.size()) << "the road stopped at step " << road.at;
    EXPECT_TRUE(fs::exists(scratch / "map/1.map")) << "Control, F and 1 did not save";
    fs::remove_all(scratch);
}
