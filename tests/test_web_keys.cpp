// The page's key events as virtual keys: the same keys as the window's, with
// the laptop stand-ins and the layout rules.
#include <gtest/gtest.h>

#include <vector>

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

TEST(WebKeys, ABoundKeyAnswersOnlyItsKeyAndTheKeysItReplacesNothing) {
    KeyBindings& bindings = webKeyBindings();
    bindings = {};
    // key.S = F, Left Shift; key.Return = keypad 5 (any case); key.Tab = none.
    const std::vector<int> forS = {webKeyNamed("F"), webKeyNamed("Left Shift")};
    const std::vector<int> forReturn = {webKeyNamed("keypad 5")};
    ASSERT_GE(forS[0], 0);
    ASSERT_GE(forS[1], 0);
    ASSERT_GE(forReturn[0], 0);
    bindKeys(bindings, 'S', forS);
    bindKeys(bindings, vkReturn, forReturn);
    bindKeys(bindings, vkTab, {});
    struct Case {
        const char* code;
        const char* key;
        int virtualKey;
    };
    const Case cases[] = {
        {"KeyF", "f", 'S'}, {"KeyF", "F", 'S'},
        {"KeyU", "f", 'S'},                  // Dvorak: the letter wherever the layout has it
        {"KeyF", "\xd0\xb0", 'S'},           // Cyrillic: the QWERTY place
        {"KeyF", "u", 'U'},                  // another layout's U on F's place
        {"ShiftLeft", "Shift", 'S'}, {"ShiftRight", "Shift", 0},
        {"KeyS", "s", 0},                    // the key S replaced
        {"Numpad5", "5", vkReturn}, {"Numpad5", "Clear", vkReturn},
        {"Enter", "Enter", 0}, {"NumpadEnter", "Enter", 0},
        {"Tab", "Tab", 0},
        {"KeyA", "a", 'A'}, {"Digit5", "5", '5'}, {"Escape", "Escape", vkEscape},  // the others as usual
    };
    for (const Case& c : cases) EXPECT_EQ(boundVirtualKeyForWebKey(c.code, c.key), c.virtualKey) << c.code << " " << c.key;
    // The help names the keys as a settings line does.
    EXPECT_EQ(keyNames(webKeyboard(), keysAnswering(bindings, webKeyboard(), 'S'), "/", "-"), "F/Left Shift");
    bindings = {};
    EXPECT_EQ(boundVirtualKeyForWebKey("KeyS", "s"), 'S');
    EXPECT_EQ(boundVirtualKeyForWebKey("KeyF", "f"), 'F');
}

TEST(WebKeys, KeyNamesAreTheWindowsWhateverTheirCase) {
    EXPECT_EQ(webKeyNamed("q"), webKeyNamed("Q"));
    EXPECT_EQ(webKeyNamed("LEFT CTRL"), webKeyNamed("Left Ctrl"));
    for (const char* name : {"", "QQ", "Shift", "Keypad", "F13", "KeyA", "ShiftLeft"})
        EXPECT_EQ(webKeyNamed(name), -1) << name;
}
