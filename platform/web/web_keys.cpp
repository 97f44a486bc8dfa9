#include "platform/web/web_keys.h"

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
    {"NumpadAdd", nullptr, vkKeypadPlus}, {"NumpadSubtract", nullptr, vkKeypadMinus},
    {"NumpadMultiply", nullptr, vkKeypadMultiply}, {"NumpadDivide", nullptr, vkKeypadDivide},
    {"Equal", nullptr, vkKeypadPlus}, {"Minus", nullptr, vkKeypadMinus},
    {"BracketRight", nullptr, vkKeypadMultiply}, {"BracketLeft", nullptr, vkKeypadDivide},
};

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
}  // namespace

int virtualKeyForWebKey(const std::string& code, const std::string& key) {
    if (latinLetter(key)) return key[0] >= 'a' ? key[0] - 'a' + 'A' : key[0];
    // Layouts without Latin letters keep the letters in their QWERTY places;
    // a one-character key beyond ASCII is such a letter, a longer name a dead
    // or composing key.
    const bool beyondAscii = !key.empty() && static_cast<unsigned char>(key[0]) > 0x7F;
    if (char letter = codeCharacter(code, "Key", 'A', 'Z'); letter && beyondAscii) return letter;
    if (char digit = codeCharacter(code, "Digit", '0', '9')) return digit;
    for (const PlacedKey& placed : placedKeys)
        if (code == placed.code || (placed.key && key == placed.key)) return placed.virtualKey;
    return 0;
}
