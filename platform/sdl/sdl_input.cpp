#include "platform/sdl/sdl_input.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/keys_screen.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_window.h"

namespace {
struct PlacedKey {
    SDL_Scancode scancode;
    int virtualKey;
};

// Keys by their place on the keyboard. Most laptops have no keypad, so the
// main keyboard's = - ] [ stand in for keypad + - * /.
const PlacedKey placedKeys[] = {
    {SDL_SCANCODE_F1, vkF1}, {SDL_SCANCODE_F2, vkF2}, {SDL_SCANCODE_F3, vkF3},
    {SDL_SCANCODE_F4, vkF4}, {SDL_SCANCODE_F5, vkF5},
    {SDL_SCANCODE_UP, vkUp}, {SDL_SCANCODE_DOWN, vkDown},
    {SDL_SCANCODE_LEFT, vkLeft}, {SDL_SCANCODE_RIGHT, vkRight},
    {SDL_SCANCODE_ESCAPE, vkEscape}, {SDL_SCANCODE_RETURN, vkReturn},
    {SDL_SCANCODE_KP_ENTER, vkReturn},
    {SDL_SCANCODE_LCTRL, vkControl}, {SDL_SCANCODE_RCTRL, vkControl},
    {SDL_SCANCODE_BACKSPACE, vkBackspace}, {SDL_SCANCODE_SPACE, vkSpace},
    {SDL_SCANCODE_TAB, vkTab},
    {SDL_SCANCODE_PAGEUP, vkPageUp}, {SDL_SCANCODE_PAGEDOWN, vkPageDown},
    {SDL_SCANCODE_HOME, vkHome}, {SDL_SCANCODE_END, vkEnd}, {SDL_SCANCODE_PERIOD, vkPeriod},
    {SDL_SCANCODE_KP_PLUS, vkKeypadPlus}, {SDL_SCANCODE_KP_MINUS, vkKeypadMinus},
    {SDL_SCANCODE_KP_MULTIPLY, vkKeypadMultiply}, {SDL_SCANCODE_KP_DIVIDE, vkKeypadDivide},
    {SDL_SCANCODE_EQUALS, vkKeypadPlus}, {SDL_SCANCODE_MINUS, vkKeypadMinus},
    {SDL_SCANCODE_RIGHTBRACKET, vkKeypadMultiply}, {SDL_SCANCODE_LEFTBRACKET, vkKeypadDivide},
};

static_assert(SDL_NUM_SCANCODES <= physicalKeyLimit, "a scancode is a physical key");

KeyBindings bindings = {};

int usualAnswer(int scancode) {
    return virtualKeyForKey(static_cast<SDL_Scancode>(scancode), SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)));
}

// SDL's name of the key where the layout has it, else the name of its
// place, when a settings line can give it back (a comma or a '#' in the name
// could not be read there); empty when neither can.
std::string keyName(int scancode) {
    const SDL_Scancode key = static_cast<SDL_Scancode>(scancode);
    for (const std::string name : {SDL_GetKeyName(SDL_GetKeyFromScancode(key)), SDL_GetScancodeName(key)}) {
        const bool writable = !name.empty() && name.find_first_of(",#") == std::string::npos && name.front() != ' ' &&
                              name.back() != ' ' && name != "none" && name != "usual";
        if (writable && sdlScancodeFromName(name.c_str()) == key) return name;
    }
    return "";
}

const Keyboard keyboard = {SDL_NUM_SCANCODES, usualAnswer, keyName};

// Keys and buttons held as the keys screen closed stay unseen until let go,
// so the Escape that closed it does not open the menu too.
bool hiddenKeys[SDL_NUM_SCANCODES] = {};
Uint32 hiddenButtons = 0;

int answerOf(SDL_Scancode scancode) { return keyAnswer(bindings, scancode, usualAnswer(scancode)); }

bool windowRect(int& left, int& top, int& width, int& height) {
    SDL_Window* window = gameSdlWindow();
    if (!window) return false;
    SDL_GetWindowPosition(window, &left, &top);
    SDL_GetWindowSize(window, &width, &height);
    return true;
}
}  // namespace

int virtualKeyForKey(SDL_Scancode scancode, SDL_Keycode keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + (keycode - SDLK_a);
    // Layouts without Latin letters keep the letters in their QWERTY places.
    if (keycode > 0x7F && scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    // A key the desktop remaps (Caps Lock made a Control key) reads as what
    // it was made.
    for (const PlacedKey& placed : placedKeys)
        if (placed.scancode == scancode || SDL_SCANCODE_TO_KEYCODE(placed.scancode) == keycode)
            return placed.virtualKey;
    return 0;
}

int sdlKeyIsDown(int virtualKey) {
    if (virtualKey <= 0 || keysScreen.open) return 0;
    if (sdlGamepadHolds(virtualKey)) return 1;
    if (virtualKey == vkMouseLeft || virtualKey == vkMouseRight || virtualKey == vkMouseMiddle) {
        Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
        const Uint32 mask = virtualKey == vkMouseLeft    ? SDL_BUTTON_LMASK
                            : virtualKey == vkMouseRight ? SDL_BUTTON_RMASK
                                                         : SDL_BUTTON_MMASK;
        if (buttons & mask & ~hiddenButtons) return 1;
    }
    // SDL keeps the state of every key as of the last pump of the queue, and
    // lets go of all of them while the window has no focus.
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (count > SDL_NUM_SCANCODES) count = SDL_NUM_SCANCODES;
    for (int scancode = 0; scancode < count; ++scancode)
        if (state[scancode] && !hiddenKeys[scancode] && answerOf(static_cast<SDL_Scancode>(scancode)) == virtualKey)
            return 1;
    return 0;
}

KeyBindings& sdlKeyBindings() { return bindings; }
const Keyboard& sdlKeyboard() { return keyboard; }

void sdlHideHeldKeys() {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count && scancode < SDL_NUM_SCANCODES; ++scancode)
        hiddenKeys[scancode] = state[scancode] != 0;
    hiddenButtons = SDL_GetMouseState(nullptr, nullptr);
}

void sdlLetGo(const SDL_Event& event) {
    if (event.type == SDL_KEYUP && event.key.keysym.scancode < SDL_NUM_SCANCODES)
        hiddenKeys[event.key.keysym.scancode] = false;
    if (event.type == SDL_MOUSEBUTTONUP) hiddenButtons &= ~SDL_BUTTON(event.button.button);
}

SDL_Scancode sdlScancodeFromName(const char* name) {
    const SDL_Keycode keycode = SDL_GetKeyFromName(name);
    SDL_Scancode scancode = keycode == SDLK_UNKNOWN ? SDL_SCANCODE_UNKNOWN : SDL_GetScancodeFromKey(keycode);
    if (scancode == SDL_SCANCODE_UNKNOWN) scancode = SDL_GetScancodeFromName(name);
    return scancode;
}

namespace {
// The pointer in screen coordinates while it is over the window.
bool pointerOverWindow(int& x, int& y) {
    int left = 0, top = 0, width = 0, height = 0;
    if (!windowRect(left, top, width, height) || SDL_GetMouseFocus() != gameSdlWindow()) return false;
    SDL_GetMouseState(&x, &y);
    x += left;
    y += top;
    return true;
}
}  // namespace

void pointerOnScreen(int& x, int& y) {
    // Inside the window SDL follows every move; its global position lags
    // behind moves it did not see as motion.
    if (!pointerOverWindow(x, y)) SDL_GetGlobalMouseState(&x, &y);
}

namespace {

// Once the pointer has left the window SDL keeps its last position inside;
// off the window the pointer reads far outside the frame, on its side.
void offWindowPointer(int& frameX, int& frameY) {
    int left = 0, top = 0, width = 0, height = 0;
    int x = 0, y = 0;
    if (!windowRect(left, top, width, height)) {
        frameX = frameY = -pointerFarOutside;
        return;
    }
    SDL_GetGlobalMouseState(&x, &y);
    offWindowFramePosition(x, y, left, top, width, height, frameX, frameY);
}

// Over the window: measured against where the frame is shown, so the black
// around the fullscreen picture lies outside the frame too.
void framePointer(int& frameX, int& frameY) {
    int x = 0, y = 0, left = 0, top = 0, width = 0, height = 0;
    if (!pointerOverWindow(x, y)) {
        offWindowPointer(frameX, frameY);
        return;
    }
    if (!sdlPictureRect(left, top, width, height)) {
        frameX = frameY = -pointerFarOutside;
        return;
    }
    frameX = frameXFromScreen(x, left, left + width);
    frameY = frameYFromScreen(y, top, top + height);
}
}  // namespace

int sdlPointerX() {
    int x = 0, y = 0;
    framePointer(x, y);
    return x;
}

int sdlPointerY() {
    int x = 0, y = 0;
    framePointer(x, y);
    return y;
}
