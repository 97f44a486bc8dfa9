/*
 * Connects the player's settings and the keys screen to SDL's key table and the gamepad mapping.
 * Whichever call leaves the screen closed also hides the keys still held.
 */
#include "platform/sdl/sdl_settings.h"

#include "platform/keys_screen.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_input.h"

namespace {
int keyNamed(const std::string& name) {
    const SDL_Scancode key = sdlScancodeFromName(name.c_str());
    // An unknown name becomes -1, so no number outside the scancode range is handed on as a key.
    return key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES ? -1 : key;
}

bool mapPadButton(const std::string& button, int virtualKey) { return sdlMapPadButton(button.c_str(), virtualKey); }
}  // namespace

// The file is on the player's disk: nothing to fetch or keep beside it.
const SettingsBackend sdlSettings = {sdlKeyBindings, sdlKeyboard, keyNamed, mapPadButton, nullptr, nullptr};

void sdlToggleKeysScreen() {
    toggleKeysScreen(sdlKeyBindings(), sdlKeyboard());
    if (!keysScreen.open) sdlHideHeldKeys();
}

void sdlKeysScreenKey(SDL_Scancode key) {
    const bool changed = keysScreenPress(sdlKeyBindings(), sdlKeyboard(), key);
    // The press itself may have closed the screen.
    if (!keysScreen.open) sdlHideHeldKeys();
    if (changed) keepPlayerBindings();
}
