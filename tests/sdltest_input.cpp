// Keys and pointer of the SDL window, without a window: the key table and
// the screen-to-frame conversion.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_input.h"
#include "platform/web/web_keys.h"

TEST(PointerConversion, ScreenPixelsToFramePixelsInSinglePrecision) {
    struct Case {
        int pointerX, pointerY;
        int left, top, right, bottom;
        int frameX, frameY;
    };
    const Case cases[] = {
        // The window 960 x 720 at the screen's top-left.
        {0, 719, 0, 0, 960, 720, 0, 0},
        {959, 0, 0, 0, 960, 720, 319, 240},  // the top row reads 240
        {3, 716, 0, 0, 960, 720, 1, 1},
        // Exact arithmetic would give one more in each of these.
        {0, 720 - 189, 0, 0, 960, 720, 0, 62},
        {0, 720 - 375, 0, 0, 960, 720, 0, 124},
        {0, 720 - 378, 0, 0, 960, 720, 0, 125},
        {0, 720 - 381, 0, 0, 960, 720, 0, 126},
        // Other scales and places: the window's size decides, not the scale.
        {100 + 639, 50, 100, 50, 740, 530, 319, 240},
        {100 + 2, 50 + 479, 100, 50, 740, 530, 1, 0},
        {5, 5, 0, 0, 320, 240, 5, 235},
        // Right of and above the window: beyond the frame.
        {960, 0, 0, 0, 960, 720, 320, 240},
        {1500, -30, 0, 0, 960, 720, 500, 249},  // 250 exactly
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frameXFromScreen(c.pointerX, c.left, c.right), c.frameX) << c.pointerX;
        EXPECT_EQ(frameYFromScreen(c.pointerY, c.top, c.bottom), c.frameY) << c.pointerY;
    }
}

TEST(PointerConversion, LeftOfOrBelowTheWindowIsNegative) {
    EXPECT_LT(frameXFromScreen(-1, 0, 960), 0);
    EXPECT_LT(frameXFromScreen(99, 100, 420), 0);
    EXPECT_LT(frameYFromScreen(721, 0, 720), 0);
    EXPECT_LT(frameYFromScreen(1000, 0, 240), 0);
    EXPECT_LT(frameXFromScreen(INT_MIN, INT_MAX, INT_MAX - 320), 0);
}

TEST(PointerConversion, NeverOverflowsWhateverTheWindow) {
    // A one-pixel window far from the pointer, an empty and an inverted one.
    EXPECT_GT(frameXFromScreen(INT_MAX, INT_MIN, INT_MIN + 1), 319);
    EXPECT_LT(frameXFromScreen(INT_MIN, INT_MAX - 1, INT_MAX), 0);
    EXPECT_GT(frameYFromScreen(INT_MIN, INT_MAX - 1, INT_MAX), 240);
    EXPECT_LT(frameYFromScreen(INT_MAX, INT_MIN, INT_MIN + 1), 0);
    EXPECT_LT(frameXFromScreen(10, 10, 10), 0);
    EXPECT_LT(frameYFromScreen(10, 20, 10), 0);
}

TEST(PointerConversion, OffTheWindowReadsFarOutsideOnItsSide) {
    // A 960 x 720 window at (100, 50): screen x 100..1059, y 50..769.
    struct Case {
        int x, y;
        int frameX, frameY;
    };
    const int far = pointerFarOutside;
    const Case cases[] = {
        {99, 400, -far, 123},      // left: x far negative, y over the window's rows
        {1060, 400, far, 123},     // right
        {500, 49, 133, far},       // above
        {500, 770, 133, -far},     // below
        {0, 0, -far, far},         // left and above
        {2000, 2000, far, -far},   // right and below
        {500, 400, -far, -far},    // over the window but covered: no side, left and below
    };
    for (const Case& c : cases) {
        int frameX = 0, frameY = 0;
        offWindowFramePosition(c.x, c.y, 100, 50, 960, 720, frameX, frameY);
        EXPECT_EQ(frameX, c.frameX) << c.x << "," << c.y;
        EXPECT_EQ(frameY, c.frameY) << c.x << "," << c.y;
        // Never a position inside the frame.
        EXPECT_FALSE(frameX >= 0 && frameX < 320 && frameY >= 0 && frameY <= 240);
    }
}

TEST(KeyTable, KeysMapOntoTheirVirtualKeys) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        int virtualKey;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, SDLK_a, 'A'},
        {SDL_SCANCODE_Z, SDLK_z, 'Z'},
        {SDL_SCANCODE_Q, SDLK_a, 'A'},   // AZERTY: letters follow the layout
        {SDL_SCANCODE_M, SDLK_COMMA, 0},
        {SDL_SCANCODE_SEMICOLON, SDLK_m, 'M'},
        {SDL_SCANCODE_S, 0x44B, 'S'},    // Cyrillic: letters keep their places
        {SDL_SCANCODE_1, SDLK_1, '1'},
        {SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},  // digits by place
        {SDL_SCANCODE_9, SDLK_9, '9'},
        {SDL_SCANCODE_0, SDLK_0, '0'},
        {SDL_SCANCODE_F1, SDLK_F1, vkF1},
        {SDL_SCANCODE_F5, SDLK_F5, vkF5},
        {SDL_SCANCODE_F6, SDLK_F6, 0},
        {SDL_SCANCODE_UP, SDLK_UP, vkUp},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, vkDown},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, vkLeft},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, vkRight},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, vkEscape},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, vkReturn},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, vkReturn},
        {SDL_SCANCODE_LCTRL, SDLK_LCTRL, vkControl},
        {SDL_SCANCODE_RCTRL, SDLK_RCTRL, vkControl},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0},
        {SDL_SCANCODE_CAPSLOCK, SDLK_LCTRL, vkControl},  // Caps Lock made a Control key
        {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 0},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, vkBackspace},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, vkSpace},
        {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, vkKeypadPlus},
        {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, vkKeypadMinus},
        {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, vkKeypadMultiply},
        {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, vkKeypadDivide},
        {SDL_SCANCODE_KP_1, SDLK_KP_1, 0},
        // Keyboards without a keypad.
        {SDL_SCANCODE_EQUALS, SDLK_EQUALS, vkKeypadPlus},
        {SDL_SCANCODE_MINUS, SDLK_MINUS, vkKeypadMinus},
        {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, vkKeypadMultiply},
        {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, vkKeypadDivide},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyForKey(c.scancode, c.keycode), c.virtualKey) << SDL_GetScancodeName(c.scancode);
}

TEST(KeyTable, EveryKeyTheGameNamesHasAKeyOnAUsKeyboard) {
    auto usKeycode = [](int scancode) -> SDL_Keycode {
        if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return SDLK_a + (scancode - SDL_SCANCODE_A);
        if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return SDLK_1 + (scancode - SDL_SCANCODE_1);
        if (scancode == SDL_SCANCODE_0) return SDLK_0;
        return SDL_SCANCODE_TO_KEYCODE(scancode);
    };
    for (int key = 0; key < virtualKeyCount; ++key) {
        if (std::string(virtualKeyName(key)) == "?") continue;
        if (key == vkMouseLeft || key == vkMouseRight || key == vkMouseMiddle) continue;
        bool found = false;
        for (int scancode = 0; scancode < SDL_NUM_SCANCODES && !found; ++scancode)
            found = virtualKeyForKey(static_cast<SDL_Scancode>(scancode), usKeycode(scancode)) == key;
        EXPECT_TRUE(found) << virtualKeyName(key);
    }
}

// The page reads the settings file's key names for itself: each it knows is
// a key SDL knows by that name, and where the page puts it, the window reads
// the same game key from it.
TEST(KeyTable, ThePagesKeyNamesAreTheWindows) {
    int named = 0;
    const char* code = nullptr;
    for (const char* name = webPlacedKeyName(named, &code); name; name = webPlacedKeyName(++named, &code)) {
        const SDL_Scancode scancode = SDL_GetScancodeFromName(name);
        ASSERT_NE(scancode, SDL_SCANCODE_UNKNOWN) << name;
        const SDL_Keycode usKeycode =
            scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9 ? SDLK_1 + (scancode - SDL_SCANCODE_1)
            : scancode == SDL_SCANCODE_0                             ? SDLK_0
                                                                     : SDL_SCANCODE_TO_KEYCODE(scancode);
        EXPECT_EQ(virtualKeyForWebKey(code, ""), virtualKeyForKey(scancode, usKeycode)) << name << " at " << code;
    }
    EXPECT_GT(named, 60);
}
