#include "platform/web/web_settings.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/settings_file.h"
#include "platform/web/web_keys.h"

// The page's half (web/settings.js).
EM_JS(void, pageFetchSettings, (const char* path), { Module.orvPage.fetchSettings(UTF8ToString(path)); });
EM_JS(void, pageKeepSettings, (const char* path), { Module.orvPage.keepSettings(UTF8ToString(path)); });
EM_JS(void, pageUseSettings, (int scale, int fullscreen), { Module.orvPage.useSettings(scale, fullscreen); });
EM_JS(void, pageSetVolume, (int volume, int muted), { Module.orvPage.setVolume(volume, muted); });
EM_JS(void, pageTellSettings, (const char* text), { Module.orvPage.tellSettings(UTF8ToString(text)); });

namespace {
int volume = 100;
bool muted = false;
// A setting the page changed: its key and value, put here by the page.
char settingTexts[2][64];
std::string settingsPath;
// A file the player imports waits here until it passed the check.
constexpr const char* importPath = "/orv/import.conf";

// The page has no gamepad; the window's mapping is kept in the file for it.
bool mapPadButton(const std::string&, int) { return true; }
void fetchFile(const std::string& path) { pageFetchSettings(path.c_str()); }
void keepFile(const std::string& path) { pageKeepSettings(path.c_str()); }
}  // namespace

const SettingsBackend webSettings = {webKeyBindings, webKeyboard, webKeyNamed, mapPadButton, fetchFile, keepFile};

PlayerSettings webLoadSettings(const std::string& path, bool scaleTaken) {
    settingsPath = path;
    pageFetchSettings(path.c_str());
    std::vector<std::string> told;
    const PlayerSettings kept = loadPlayerSettings(webSettings, path, &told);
    std::string said;
    for (const std::string& line : told) said += (said.empty() ? "" : "\n") + line;
    if (!said.empty()) pageTellSettings(said.c_str());
    volume = kept.volume;
    muted = kept.mute;
    pageSetVolume(volume, muted ? 1 : 0);
    pageUseSettings(scaleTaken ? kept.scale : 0, kept.fullscreen ? 1 : 0);
    return kept;
}

// Called by the page: F6 to F8, and the scale and fullscreen it shows.
extern "C" {
EMSCRIPTEN_KEEPALIVE char* orvSettingText(int which) { return settingTexts[which & 1]; }

EMSCRIPTEN_KEEPALIVE void orvKeepSetting() {
    settingTexts[0][sizeof settingTexts[0] - 1] = settingTexts[1][sizeof settingTexts[1] - 1] = '\0';
    savePlayerSetting(settingTexts[0], settingTexts[1]);
}

// For the page's export and import of the settings.
EMSCRIPTEN_KEEPALIVE const char* orvSettingsPath() { return settingsPath.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* orvSettingsImportPath() { return importPath; }
EMSCRIPTEN_KEEPALIVE double orvSettingsFileLimit() { return static_cast<double>(settingsFileLimit); }

// Why the file at orvSettingsImportPath is no settings file (one that cannot
// be read, or with a line that is no setting at all); empty when it may
// become the player's. Then orvSettingsNotes has the lines a load would
// ignore, one a line.
namespace {
std::string importProblem, importNotes;
}
EMSCRIPTEN_KEEPALIVE const char* orvCheckSettings() {
    const SettingsCheck check = checkSettingsFile(webSettings, importPath);
    importProblem.clear();
    importNotes.clear();
    if (!check.readable) {
        importProblem = "it cannot be read";
    } else if (!check.damaged.empty()) {
        importProblem = "line " + std::to_string(check.damaged.front()) + " is not a 'key = value' line";
    } else {
        const std::string prefix = std::string(importPath) + ":";
        for (const std::string& line : check.told)
            importNotes += (importNotes.empty() ? "" : "\n") + ("line " + line.substr(line.rfind(prefix, 0) == 0 ? prefix.size() : 0));
    }
    return importProblem.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* orvSettingsNotes() { return importNotes.c_str(); }

// 0 mutes or unmutes, 1 turns the sound down, 2 up.
EMSCRIPTEN_KEEPALIVE void orvSoundKey(int which) {
    if (which < 0 || which > 2) return;
    changeSound(which == 0 ? SoundKey::mute : which == 1 ? SoundKey::quieter : SoundKey::louder, volume, muted);
    pageSetVolume(volume, muted ? 1 : 0);
}
}
