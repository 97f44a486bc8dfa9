// The page's key events as virtual keys: the same keys as the window's, with
// the laptop stand-ins and the layout rules.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/web/web_keys.h"

TEST(WebKeys, EventsBecomeTheWindowsVirtualKeys) {
    struct Case {
        const char* code;
        const char* key;
        int virtualKey;
    };
    const Case cases[] = {
        {"KeyS", "s", 'S'}, {"KeyS", "S", 'S'},          // with or without Shift
        {"KeyQ", "a", 'A'},                              // AZERTY: letters follow the layout
        {"Semicolon", "m", 'M'},
        {"KeyW", "\xd1\x86", 'W'},                       // Cyrillic: the QWERTY place
        {"KeyZ", ";", 0},                                // a punctuation key on that place
        {"Digit3", "3", '3'}, {"Digit1", "&", '1'},      // digits by their place
        {"Digit0", "0", '0'},
        {"F1", "F1", vkF1}, {"F5", "F5", vkF5},
        {"ArrowUp", "ArrowUp", vkUp}, {"ArrowLeft", "ArrowLeft", vkLeft},
        {"Enter", "Enter", vkReturn}, {"NumpadEnter", "Enter", vkReturn},
        {"ControlLeft", "Control", vkControl}, {"ControlRight", "Control", vkControl},
        {"CapsLock", "Control", vkControl},              // remapped by the desktop
        {"Escape", "Escape", vkEscape}, {"Backspace", "Backspace", vkBackspace},
        {"Space", " ", vkSpace},
        {"NumpadAdd", "+", vkKeypadPlus}, {"NumpadSubtract", "-", vkKeypadMinus},
        {"NumpadMultiply", "*", vkKeypadMultiply}, {"NumpadDivide", "/", vkKeypadDivide},
        // The laptop stand-ins for the keypad.
        {"Equal", "=", vkKeypadPlus}, {"Minus", "-", vkKeypadMinus},
        {"BracketRight", "]", vkKeypadMultiply}, {"BracketLeft", "[", vkKeypadDivide},
        // Tab shows the event log.
        {"Tab", "Tab", vkTab},
        // Keys the game does not use.
        {"F6", "F6", 0}, {"ShiftLeft", "Shift", 0}, {"", "", 0},
        {"KeyAB", "", 0}, {"Digit", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(virtualKeyForWebKey(c.code, c.key), c.virtualKey) << c.code << " " << c.key;
}
