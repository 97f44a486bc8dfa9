/*
 * Loads the settings file into a PlayerSettings and the backend's key table, checks a file without
 * applying it, and writes single changes back. Loading comes first: it sets the path, the backend
 * and the record of the written bindings that later saves rely on. Loading and checking share one
 * judging routine, with a flag that holds back changes to the backend. Each save reads the file
 * again before writing its one setting, and a change of bindings goes through the same save, line
 * by line.
 */
#include "platform/player_settings.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/platform.h"
#include "platform/settings_file.h"

namespace {
SettingsFile file;
// Null until loadPlayerSettings has run, and keepPlayerBindings does nothing until then. The
// backend is kept by address and must outlive the later saves.
const SettingsBackend* keptBy = nullptr;
bool writeFailureTold = false;
constexpr int largestScale = 5;
constexpr int volumeStep = 10;
// A check judges the lines and puts none of them in force.
bool checking = false;

// The comma expression stores the answer and then yields true. For any other word the answer keeps
// its old value, and the match is case-sensitive, so "Yes" is refused.
bool yesOrNo(const std::string& value, bool& answer) {
    if (value == "yes" || value == "true" || value == "on" || value == "1") return answer = true, true;
    if (value == "no" || value == "false" || value == "off" || value == "0") return answer = false, true;
    return false;
}

// At most three characters are taken, so the sum can't pass 999 or overflow. Signs and spaces fail
// the digit test, "007" reads as 7, and "0100" is refused for its length. The target is written
// only on success, so a bad line leaves the earlier setting standing.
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

// What the file's key.* lines hold, so that a change on the keys screen
// rewrites just the lines that no longer say what is in force.
WrittenBindings written;

// key.VK = NAME[, NAME...], none, or usual; nothing changes unless every
// name is a key.
bool applyBinding(const SettingsBackend& backend, const std::string& keyName, const std::string& value,
                  std::string& why) {
    const int virtualKey = virtualKeyFromName(keyName);
    if (virtualKey <= 0) {
        why = "no key of the game is called '" + keyName + "'";
        return false;
    }
    // Going back to the usual keys also clears the record of what the file holds, so the two stay
    // in step.
    if (value == "usual") {
        if (checking) return true;
        unbindKeys(backend.bindings(), virtualKey);
        written.rebound[virtualKey] = false;
        written.keys[virtualKey].clear();
        return true;
    }
    std::vector<int> keys;
    if (value != "none") {
        size_t start = 0;
        // The test is <= so that an empty last name is still looked at: for "F," the second pass
        // starts at 2, the size, finds an empty name and refuses the line. An empty value is
        // refused the same way; "none" is how a line asks for no keys.
        while (start <= value.size()) {
            size_t comma = value.find(',', start);
            if (comma == std::string::npos) comma = value.size();
            const std::string name = trimmed(value.substr(start, comma - start));
            const int key = name.empty() ? -1 : backend.keyNamed(name);
            if (key < 0 || key >= physicalKeyLimit) {
                why = "no key is called '" + name + "'";
                return false;
            }
            keys.push_back(key);
            start = comma + 1;
        }
    }
    // Every name has been judged by now, so a check reports the same errors as a load, and a bad
    // name late in the list leaves the bindings untouched.
    if (checking) return true;
    bindKeys(backend.bindings(), virtualKey, keys);
    // The record is kept sorted and without repeats, so the order in which the line names its keys
    // makes no difference: 30, 12, 30 is stored as 12, 30.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    written.rebound[virtualKey] = true;
    written.keys[virtualKey] = keys;
    return true;
}

// The lines of a file read into `file` that are told and ignored, in the
// file's order, each once; the others are put in force (unless checking).
std::vector<std::string> judge(const SettingsBackend& backend, const std::vector<SettingEntry>& entries,
                               const std::vector<int>& damaged, PlayerSettings& chosen) {
    std::vector<std::pair<int, std::string>> lines;
    for (int line : damaged) lines.push_back({line, "not a 'key = value' line"});
    for (const SettingEntry& entry : entries) {
        std::string why;
        if (!applySetting(backend, entry.key, entry.value, chosen, why)) lines.push_back({entry.line, why});
    }
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> told;
    for (const auto& [line, why] : lines) told.push_back(file.path + ":" + std::to_string(line) + ": " + why + "; ignored");
    return told;
}
}  // namespace

bool applySetting(const SettingsBackend& backend, const std::string& key, const std::string& value,
                  PlayerSettings& chosen, std::string& why) {
    if (key == "scale") {
        // The plain settings need no test of the checking flag: they are written only into the
        // caller's PlayerSettings, and a check throws its copy away.
        if (wholeNumber(value, 1, largestScale, chosen.scale)) return true;
        why = "scale takes a whole number from 1 to 5";
    } else if (key == "fullscreen" || key == "mute") {
        if (yesOrNo(value, key == "mute" ? chosen.mute : chosen.fullscreen)) return true;
        why = key + " takes yes or no";
    } else if (key == "volume") {
        if (wholeNumber(value, 0, 100, chosen.volume)) return true;
        why = "volume takes a whole number from 0 to 100";
    } else if (key.rfind("key.", 0) == 0) {
        return applyBinding(backend, key.substr(4), value, why);
    } else if (key.rfind("pad.", 0) == 0) {
        // "none" becomes 0, which is kept apart from the -1 of an unknown name and is passed on as
        // the button's key.
        const int virtualKey = value == "none" ? 0 : virtualKeyFromName(value);
        if (virtualKey < 0) {
            why = "no key of the game is called '" + value + "'";
            return false;
        }
        if (checking || backend.mapPadButton(key.substr(4), virtualKey)) return true;
        why = "a gamepad has no button called '" + key.substr(4) + "'";
    } else {
        why = "unknown setting '" + key + "'";
    }
    return false;
}

PlayerSettings loadPlayerSettings(const SettingsBackend& backend, const std::string& path,
                                  std::vector<std::string>* told) {
    PlayerSettings chosen;
    // All state from an earlier load is dropped before the path is looked at, so even an empty
    // path or an unreadable file leaves nothing of the previous one behind.
    file = SettingsFile{};
    file.path = path;
    keptBy = &backend;
    writeFailureTold = false;
    written = WrittenBindings{};
    if (told) told->clear();
    if (path.empty()) return chosen;
    std::vector<SettingEntry> entries;
    std::vector<int> damaged;
    std::string error;
    if (!readSettingsFile(file, entries, damaged, error)) {
        std::fprintf(stderr, "orv: %s; the usual settings are used\n", error.c_str());
        if (told) told->push_back(error + "; the usual settings are used");
        return chosen;
    }
    for (const std::string& said : judge(backend, entries, damaged, chosen)) {
        std::fprintf(stderr, "orv: %s\n", said.c_str());
        if (told) told->push_back(said);
    }
    // Done once after all lines are judged, because a later line may bind the same key again.
    labelBindings(backend.bindings(), backend.keyboard());
    return chosen;
}

SettingsCheck checkSettingsFile(const SettingsBackend& backend, const std::string& path) {
    // The player's own file stays as loaded.
    const SettingsFile kept = file;
    // Reading and judging both work on the shared file variable, whose path also starts each
    // message, so it is swapped for the duration and put back at the end.
    file = SettingsFile{};
    file.path = path;
    SettingsCheck check;
    std::vector<SettingEntry> entries;
    check.readable = readSettingsFile(file, entries, check.damaged, check.error);
    if (check.readable) {
        checking = true;
        PlayerSettings ignored;
        check.told = judge(backend, entries, check.damaged, ignored);
        checking = false;
    }
    file = kept;
    return check;
}

void savePlayerSetting(const char* key, const std::string& value) {
    std::string error;
    if (!file.path.empty()) {
        // The order matters: the kept copy is fetched, then read, and only then is the one line
        // changed. Without the fresh read, the write would start from the contents seen earlier
        // and could undo a change made elsewhere. The entries are read but not applied.
        if (keptBy && keptBy->fetchFile) keptBy->fetchFile(file.path);
        std::vector<SettingEntry> entries;
        std::vector<int> damaged;
        readSettingsFile(file, entries, damaged, error);  // an unreadable file is left as it is
    }
    const bool done = writeSetting(file, key, value, error);
    if (done && keptBy && keptBy->keepFile) keptBy->keepFile(file.path);
    // Only the first failure after a load is printed; later ones return here silently.
    if (done || writeFailureTold) return;
    writeFailureTold = true;
    std::fprintf(stderr, "orv: the settings are not kept: %s\n", error.c_str());
}

void keepPlayerBindings() {
    if (!keptBy) return;
    labelBindings(keptBy->bindings(), keptBy->keyboard());
    for (const auto& [key, value] : bindingLinesToWrite(keptBy->bindings(), keptBy->keyboard(), written))
        savePlayerSetting(key.c_str(), value);
}

// Muting leaves the volume as it is, so unmuting brings back the same level.
void changeSound(SoundKey key, int& volume, bool& muted) {
    if (key == SoundKey::mute) {
        muted = !muted;
        savePlayerSetting("mute", muted ? "yes" : "no");
        return;
    }
    const int wanted = volume + (key == SoundKey::louder ? volumeStep : -volumeStep);
    // Steps are cut off at the ends: 95 and louder gives 105, kept as 100; 5 and quieter gives -5,
    // kept as 0.
    volume = std::clamp(wanted, 0, 100);
    muted = false;
    savePlayerSetting("volume", std::to_string(volume));
    savePlayerSetting("mute", "no");
}
