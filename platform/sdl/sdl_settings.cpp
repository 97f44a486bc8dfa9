#include "platform/sdl/sdl_settings.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/key_bindings.h"
#include "platform/keys_screen.h"
#include "platform/platform.h"
#include "platform/settings_file.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_input.h"

namespace {
SettingsFile file;
bool writeFailureTold = false;
constexpr int largestScale = 5;

bool yesOrNo(const std::string& value, bool& answer) {
    if (value == "yes" || value == "true" || value == "on" || value == "1") return answer = true, true;
    if (value == "no" || value == "false" || value == "off" || value == "0") return answer = false, true;
    return false;
}

bool wholeNumber(const std::string& value, int low, int high, int& number) {
    if (value.empty() || value.size() > 3) return false;
    int n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n < low || n > high) return false;
    number = n;
    return true;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// What the file's key.* lines hold, so that a change on the keys screen
// rewrites just the lines that no longer say what is in force.
WrittenBindings written;

// key.VK = NAME[, NAME...], none, or usual.
bool applyBinding(const std::string& keyName, const std::string& value, std::string& why) {
    const int virtualKey = virtualKeyFromName(keyName);
    if (virtualKey <= 0) {
        why = "no key of the game is called '" + keyName + "'";
        return false;
    }
    if (value == "usual") {
        unbindKeys(sdlKeyBindings(), virtualKey);
        written.rebound[virtualKey] = false;
        written.keys[virtualKey].clear();
        return true;
    }
    std::vector<int> keys;
    if (value != "none") {
        size_t start = 0;
        while (start <= value.size()) {
            size_t comma = value.find(',', start);
            if (comma == std::string::npos) comma = value.size();
            const std::string name = trimmed(value.substr(start, comma - start));
            const SDL_Scancode key = name.empty() ? SDL_SCANCODE_UNKNOWN : sdlScancodeFromName(name.c_str());
            if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) {
                why = "no key is called '" + name + "'";
                return false;
            }
            keys.push_back(key);
            start = comma + 1;
        }
    }
    bindKeys(sdlKeyBindings(), virtualKey, keys);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    written.rebound[virtualKey] = true;
    written.keys[virtualKey] = keys;
    return true;
}

// The keys screen changed the bindings: the help and the file follow.
void keepBindings() {
    labelBindings(sdlKeyBindings(), sdlKeyboard());
    for (const auto& [key, value] : bindingLinesToWrite(sdlKeyBindings(), sdlKeyboard(), written))
        savePlayerSetting(key.c_str(), value);
}
}  // namespace

bool applySetting(const std::string& key, const std::string& value, PlayerSettings& chosen, std::string& why) {
    if (key == "scale") {
        if (wholeNumber(value, 1, largestScale, chosen.scale)) return true;
        why = "scale takes a whole number from 1 to 5";
    } else if (key == "fullscreen" || key == "mute") {
        if (yesOrNo(value, key == "mute" ? chosen.mute : chosen.fullscreen)) return true;
        why = key + " takes yes or no";
    } else if (key == "volume") {
        if (wholeNumber(value, 0, 100, chosen.volume)) return true;
        why = "volume takes a whole number from 0 to 100";
    } else if (key.rfind("key.", 0) == 0) {
        return applyBinding(key.substr(4), value, why);
    } else if (key.rfind("pad.", 0) == 0) {
        const int virtualKey = value == "none" ? 0 : virtualKeyFromName(value);
        if (virtualKey < 0) {
            why = "no key of the game is called '" + value + "'";
            return false;
        }
        if (sdlMapPadButton(key.substr(4).c_str(), virtualKey)) return true;
        why = "a gamepad has no button called '" + key.substr(4) + "'";
    } else {
        why = "unknown setting '" + key + "'";
    }
    return false;
}

PlayerSettings loadPlayerSettings(const std::string& path) {
    PlayerSettings chosen;
    file = SettingsFile{};
    file.path = path;
    if (path.empty()) return chosen;
    std::vector<SettingEntry> entries;
    std::vector<int> damaged;
    std::string error;
    if (!readSettingsFile(file, entries, damaged, error)) {
        std::fprintf(stderr, "orv: %s; the usual settings are used\n", error.c_str());
        return chosen;
    }
    // Told in the file's order, each line once.
    std::vector<std::pair<int, std::string>> told;
    for (int line : damaged) told.push_back({line, "not a 'key = value' line"});
    for (const SettingEntry& entry : entries) {
        std::string why;
        if (!applySetting(entry.key, entry.value, chosen, why)) told.push_back({entry.line, why});
    }
    std::sort(told.begin(), told.end());
    for (const auto& [line, why] : told)
        std::fprintf(stderr, "orv: %s:%d: %s; ignored\n", path.c_str(), line, why.c_str());
    labelBindings(sdlKeyBindings(), sdlKeyboard());
    return chosen;
}

void savePlayerSetting(const char* key, const std::string& value) {
    std::string error;
    if (writeSetting(file, key, value, error) || writeFailureTold) return;
    writeFailureTold = true;
    std::fprintf(stderr, "orv: the settings are not kept: %s\n", error.c_str());
}

void sdlToggleKeysScreen() {
    toggleKeysScreen(sdlKeyBindings(), sdlKeyboard());
    if (!keysScreen.open) sdlHideHeldKeys();
}

void sdlKeysScreenKey(SDL_Scancode key) {
    const bool changed = keysScreenPress(sdlKeyBindings(), sdlKeyboard(), key);
    if (!keysScreen.open) sdlHideHeldKeys();
    if (changed) keepBindings();
}
