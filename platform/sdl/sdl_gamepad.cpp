/*
 * Turns game controllers into the game's keys and mouse pointer. Plug events fill and empty a
 * fixed set of slots, and all open pads share one table of what each button answers. A key poll
 * looks the virtual key up in that table and asks SDL whether the button is down. The frame tick
 * adds up the left sticks and warps the real mouse pointer, so the pointer code elsewhere needs no
 * case for pads.
 */
#include "platform/sdl/sdl_gamepad.h"

#include <cmath>

#include "base/config.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_window.h"

namespace {
constexpr int padLimit = 8;  // controllers open at once
constexpr int deadZone = 8000;
// Window pixels a frame at full tilt and scale 1, once the push has lasted.
constexpr float fullSpeed = 4.0f;
constexpr int rampFrames = 40;  // the pointer reaches full speed over these

struct PadState {
    SDL_GameController* pads[padLimit];
    int answers[SDL_CONTROLLER_BUTTON_MAX];
    float pointerX, pointerY;  // sub-pixel place while the stick moves it
    int pushedFrames;          // frames the stick has been out of its dead zone
};

// Buttons not listed here stay 0, a value sdlKeyIsDown turns away before it asks the pads.
constexpr PadState usualPadState() {
    PadState state = {};
    state.answers[SDL_CONTROLLER_BUTTON_A] = vkMouseLeft;
    state.answers[SDL_CONTROLLER_BUTTON_B] = vkMouseRight;
    state.answers[SDL_CONTROLLER_BUTTON_X] = vkMouseMiddle;
    state.answers[SDL_CONTROLLER_BUTTON_Y] = 'I';
    state.answers[SDL_CONTROLLER_BUTTON_DPAD_UP] = vkUp;
    state.answers[SDL_CONTROLLER_BUTTON_DPAD_DOWN] = vkDown;
    state.answers[SDL_CONTROLLER_BUTTON_DPAD_LEFT] = vkLeft;
    state.answers[SDL_CONTROLLER_BUTTON_DPAD_RIGHT] = vkRight;
    state.answers[SDL_CONTROLLER_BUTTON_LEFTSHOULDER] = vkKeypadMinus;
    state.answers[SDL_CONTROLLER_BUTTON_RIGHTSHOULDER] = vkKeypadPlus;
    state.answers[SDL_CONTROLLER_BUTTON_START] = vkEscape;
    state.answers[SDL_CONTROLLER_BUTTON_BACK] = 'H';
    return state;
}

PadState pad = usualPadState();

// The stick's push on one axis, 0 inside the dead zone, up to 1.
float push(int axis) {
    // Measured from the edge of the dead zone, so the push grows from 0 instead of jumping as the
    // stick leaves it: an axis of 20000 gives 12000 / 24767, about 0.48. The axis reaches -32768,
    // a hair over a full share, hence the cap below.
    const float beyond = static_cast<float>(std::abs(axis) > deadZone ? std::abs(axis) - deadZone : 0);
    const float share = beyond / static_cast<float>(32767 - deadZone);
    return (axis < 0 ? -1.0f : 1.0f) * (share > 1.0f ? 1.0f : share);
}
}  // namespace

void sdlGamepadEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        for (SDL_GameController*& slot : pad.pads) {
            if (slot) continue;
            // For an added device SDL gives an index to open it by. A failed open leaves the slot
            // null and so free; with all slots taken the controller is ignored.
            slot = SDL_GameControllerOpen(event.cdevice.which);
            return;
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        for (SDL_GameController*& slot : pad.pads) {
            // For a removed device SDL gives the joystick's instance id, not the index it was
            // opened by.
            if (!slot || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot)) != event.cdevice.which) continue;
            SDL_GameControllerClose(slot);
            slot = nullptr;
        }
    }
}

int sdlGamepadHolds(int virtualKey) {
    for (SDL_GameController* controller : pad.pads) {
        if (!controller) continue;
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
            if (pad.answers[button] == virtualKey &&
                SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button)))
                return 1;
    }
    return 0;
}

void sdlGamepadTick() {
    float dx = 0, dy = 0;
    for (SDL_GameController* controller : pad.pads) {
        if (!controller) continue;
        dx += push(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX));
        dy += push(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
    }
    SDL_Window* window = gameSdlWindow();
    // Inside the dead zone push gives exactly 0, so the comparison is sound. Resetting the count
    // makes the next push start slowly and from the mouse's place at that time.
    if ((dx == 0 && dy == 0) || !window) {
        pad.pushedFrames = 0;
        return;
    }
    int width = 0, height = 0, x = 0, y = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (pad.pushedFrames == 0) {
        // Where the mouse left it, or the window's middle when it is elsewhere.
        if (SDL_GetMouseFocus() == window) {
            SDL_GetMouseState(&x, &y);
        } else {
            x = width / 2;
            y = height / 2;
        }
        // Read only as a push begins: the warp cuts to whole pixels, so reading the mouse back
        // each frame would lose a slow push's 0.3 pixels every time.
        pad.pointerX = static_cast<float>(x);
        pad.pointerY = static_cast<float>(y);
    }
    if (pad.pushedFrames < rampFrames) ++pad.pushedFrames;
    // Gentle pushes aim, full ones cross the window; the frame's size in
    // window pixels keeps the feel the same at every scale.
    const float ramp = 0.35f + 0.65f * static_cast<float>(pad.pushedFrames) / rampFrames;
    // The ramp runs from about 0.37 on the first frame to 1 on the fortieth. In a window three
    // times screenWidth wide, full speed is 4 * 3 = 12 pixels a frame.
    const float speed = fullSpeed * ramp * static_cast<float>(width) / static_cast<float>(screenWidth);
    auto clampTo = [](float v, int limit) {
        const float last = static_cast<float>(limit - 1);
        return v < 0 ? 0.0f : v > last ? last : v;
    };
    // Multiplying by the absolute value squares the push but keeps its sign: half a push moves at
    // a quarter of the speed.
    pad.pointerX = clampTo(pad.pointerX + dx * std::fabs(dx) * speed, width);
    pad.pointerY = clampTo(pad.pointerY + dy * std::fabs(dy) * speed, height);
    SDL_WarpMouseInWindow(window, static_cast<int>(pad.pointerX), static_cast<int>(pad.pointerY));
}

void sdlCloseGamepads() {
    for (SDL_GameController*& slot : pad.pads) {
        if (slot) SDL_GameControllerClose(slot);
        slot = nullptr;
    }
}

bool sdlMapPadButton(const char* button, int virtualKey) {
    const SDL_GameControllerButton found = SDL_GameControllerGetButtonFromString(button);
    // The invalid button is -1 and must not reach the table as an index.
    if (found == SDL_CONTROLLER_BUTTON_INVALID) return false;
    pad.answers[found] = virtualKey;
    return true;
}

void sdlResetPadMapping() {
    const PadState usual = usualPadState();
    // Only the answers go back to usual; open controllers and a push under way are left alone.
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) pad.answers[button] = usual.answers[button];
}
