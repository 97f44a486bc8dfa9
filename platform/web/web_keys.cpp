#include "platform/web/web_keys.h"

#include <cstring>

#include "platform/platform.h"

namespace {
struct PlacedKey {
    const char* code;
    const char* key;  // the name a remapped key reports, or nullptr
    int virtualKey;
};

// Most laptops have no keypad, so the main keyboard's = - ] [ stand in for
// keypad + - * /.
const PlacedKey placedKeys[] = {
    {"F1", "F1", vkF1}, {"F2", "F2", vkF2}, {"F3", "F3", vkF3}, {"F4", "F4", vkF4}, {"F5", "F5", vkF5},
    {"ArrowUp", "ArrowUp", vkUp}, {"ArrowDown", "ArrowDown", vkDown},
    {"ArrowLeft", "ArrowLeft", vkLeft}, {"ArrowRight", "ArrowRight", vkRight},
    {"Escape", "Escape", vkEscape}, {"Enter", "Enter", vkReturn}, {"NumpadEnter", nullptr, vkReturn},
    {"ControlLeft", "Control", vkControl}, {"ControlRight", nullptr, vkControl},
    {"Backspace", "Backspace", vkBackspace}, {"Space", nullptr, vkSpace}, {"Tab", "Tab", vkTab},
    {"PageUp", "PageUp", vkPageUp}, {"PageDown", "PageDown", vkPageDown},
    {"Home", "Home", vkHome}, {"End", "End", vkEnd}, {"Period", nullptr, vkPeriod},
    {"NumpadAdd", nullptr, vkKeypadPlus}, {"NumpadSubtract", nullptr, vkKeypadMinus},
    {"NumpadMultiply", nullptr, vkKeypadMultiply}, {"NumpadDivide", nullptr, vkKeypadDivide},
    {"Equal", nullptr, vkKeypadPlus}, {"Minus", nullptr, vkKeypadMinus},
    {"BracketRight", nullptr, vkKeypadMultiply}, {"BracketLeft", nullptr, vkKeypadDivide},
};

// The window's names of the keys besides the letters, as the settings file
// names them, and where each is on the keyboard. (The comma, which would
// split a line's value, cannot be named there.)
struct NamedPlace {
    const char* name;
    const char* code;
};
const NamedPlace namedPlaces[] = {
    {"0", "Digit0"}, {"1", "Digit1"}, {"2", "Digit2"}, {"3", "Digit3"}, {"4", "Digit4"},
    {"5", "Digit5"}, {"6", "Digit6"}, {"7", "Digit7"}, {"8", "Digit8"}, {"9", "Digit9"},
    {"Return", "Enter"}, {"Escape", "Escape"}, {"Backspace", "Backspace"}, {"Tab", "Tab"}, {"Space", "Space"},
    {"-", "Minus"}, {"=", "Equal"}, {"[", "BracketLeft"}, {"]", "BracketRight"}, {"\\", "Backslash"},
    {";", "Semicolon"}, {"'", "Quote"}, {"`", "Backquote"}, {".", "Period"}, {"/", "Slash"},
    {"CapsLock", "CapsLock"},
    {"F1", "F1"}, {"F2", "F2"}, {"F3", "F3"}, {"F4", "F4"}, {"F5", "F5"}, {"F6", "F6"},
    {"F7", "F7"}, {"F8", "F8"}, {"F9", "F9"}, {"F10", "F10"}, {"F11", "F11"}, {"F12", "F12"},
    {"PrintScreen", "PrintScreen"}, {"ScrollLock", "ScrollLock"}, {"Pause", "Pause"},
    {"Insert", "Insert"}, {"Home", "Home"}, {"PageUp", "PageUp"}, {"Delete", "Delete"}, {"End", "End"},
    {"PageDown", "PageDown"}, {"Right", "ArrowRight"}, {"Left", "ArrowLeft"}, {"Down", "ArrowDown"}, {"Up", "ArrowUp"},
    {"Numlock", "NumLock"}, {"Keypad /", "NumpadDivide"}, {"Keypad *", "NumpadMultiply"},
    {"Keypad -", "NumpadSubtract"}, {"Keypad +", "NumpadAdd"}, {"Keypad Enter", "NumpadEnter"},
    {"Keypad 1", "Numpad1"}, {"Keypad 2", "Numpad2"}, {"Keypad 3", "Numpad3"}, {"Keypad 4", "Numpad4"},
    {"Keypad 5", "Numpad5"}, {"Keypad 6", "Numpad6"}, {"Keypad 7", "Numpad7"}, {"Keypad 8", "Numpad8"},
    {"Keypad 9", "Numpad9"}, {"Keypad 0", "Numpad0"}, {"Keypad .", "NumpadDecimal"}, {"Keypad =", "NumpadEqual"},
    {"Application", "ContextMenu"},
    {"Left Ctrl", "ControlLeft"}, {"Left Shift", "ShiftLeft"}, {"Left Alt", "AltLeft"}, {"Left GUI", "MetaLeft"},
    {"Right Ctrl", "ControlRight"}, {"Right Shift", "ShiftRight"}, {"Right Alt", "AltRight"},
    {"Right GUI", "MetaRight"},
};
constexpr int letterCount = 26;
constexpr int placeCount = static_cast<int>(sizeof namedPlaces / sizeof namedPlaces[0]);

// A key's number: 0 to 25 for the letters, then the places above.
static_assert(letterCount + placeCount <= physicalKeyLimit, "a named key is a physical key");
KeyBindings bindings = {};

bool sameName(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

bool latinLetter(const std::string& key) {
    return key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z'));
}

// A code "KeyA" .. "KeyZ" or "Digit0" .. "Digit9": the character, else 0.
char codeCharacter(const std::string& code, const char* prefix, char first, char last) {
    const std::string start(prefix);
    if (code.size() != start.size() + 1 || code.compare(0, start.size(), start) != 0) return 0;
    char c = code.back();
    return c >= first && c <= last ? c : 0;
}

// The letter an event types, as the game reads letters: the layout's Latin
// letter, or on a layout without them the letter of the key's QWERTY place
// (a one-character key beyond ASCII is such a letter, a longer name a dead
// or composing key); else 0.
char eventLetter(const std::string& code, const std::string& key) {
    if (latinLetter(key)) return key[0] >= 'a' ? static_cast<char>(key[0] - 'a' + 'A') : key[0];
    const bool beyondAscii = !key.empty() && static_cast<unsigned char>(key[0]) > 0x7F;
    if (char letter = codeCharacter(code, "Key", 'A', 'Z'); letter && beyondAscii) return letter;
    return 0;
}
}  // namespace

int virtualKeyForWebKey(const std::string& code, const std::string& key) {
    if (char letter = eventLetter(code, key)) return letter;
    if (char digit = codeCharacter(code, "Digit", '0', '9')) return digit;
    for (const PlacedKey& placed : placedKeys)
        if (code == placed.code || (placed.key && key == placed.key)) return placed.virtualKey;
    return 0;
}

int webKeyNamed(const std::string& name) {
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return (name[0] & ~0x20) - 'A';
    for (int i = 0; i < placeCount; ++i)
        if (sameName(name, namedPlaces[i].name)) return letterCount + i;
    return -1;
}

namespace {
int placeOf(const std::string& code) {
    for (int i = 0; i < placeCount; ++i)
        if (code == namedPlaces[i].code) return letterCount + i;
    return -1;
}

int usualAnswer(int key) {
    if (key < letterCount) return 'A' + key;
    return virtualKeyForWebKey(namedPlaces[key - letterCount].code, "");
}

std::string keyName(int key) {
    return key < letterCount ? std::string(1, static_cast<char>('A' + key)) : namedPlaces[key - letterCount].name;
}

const Keyboard keyboard = {letterCount + placeCount, usualAnswer, keyName};
}  // namespace

KeyBindings& webKeyBindings() { return bindings; }
const Keyboard& webKeyboard() { return keyboard; }

// A key the page cannot name (one of another layout's own) answers as usual,
// unless its usual game key was given others.
int boundVirtualKeyForWebKey(const std::string& code, const std::string& key) {
    const char letter = eventLetter(code, key);
    return keyAnswer(bindings, letter ? letter - 'A' : placeOf(code), virtualKeyForWebKey(code, key));
}

const char* webPlacedKeyName(int n, const char** code) {
    if (n < 0 || n >= placeCount) return nullptr;
    *code = namedPlaces[n].code;
    return namedPlaces[n].name;
}
