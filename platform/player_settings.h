// The player's settings, as every backend keeps them: orv.conf read at the
// start, each line judged and put in force (the key bindings through the
// backend's own key table), and each setting the player changes written
// back. The window and the page differ only in the calls below.
#pragma once
#include <string>
#include <vector>

#include "platform/key_bindings.h"

struct PlayerSettings {
    int scale = 0;  // 1 to 5; 0 when the file does not say
    bool fullscreen = false;
    int volume = 100;  // percent
    bool mute = false;
};

struct SettingsBackend {
    // The backend's key table and its keyboard, which the key.* lines bind.
    KeyBindings& (*bindings)();
    const Keyboard& (*keyboard)();
    // A key of the keyboard by the name on it ("F", "Left Shift", "Keypad 5"):
    // its number on that keyboard, or -1 for none.
    int (*keyNamed)(const std::string& name);
    // pad.BUTTON = KEY: false for a button the backend does not know.
    bool (*mapPadButton)(const std::string& button, int virtualKey);
    // Before each write-back (may be null): the file as it is kept now is put
    // at its path, so that a change made elsewhere meanwhile stays.
    void (*fetchFile)(const std::string& path);
    // After each write-back (may be null): the file at its path is kept.
    void (*keepFile)(const std::string& path);
};

// Judges one entry and puts it in force (bindings, gamepad mapping) or into
// `chosen`; false, with why, for an unknown key or a value it cannot take.
bool applySetting(const SettingsBackend& backend, const std::string& key, const std::string& value,
                  PlayerSettings& chosen, std::string& why);

// Reads the file at path (empty: none). Each line that is damaged, unknown
// or refused is told once on stderr, with its number, and ignored; the told
// lines, in the file's order, are in `told`.
PlayerSettings loadPlayerSettings(const SettingsBackend& backend, const std::string& path,
                                  std::vector<std::string>* told = nullptr);

// The file at path judged as loadPlayerSettings judges it, with nothing put
// in force (a gamepad's button names are not judged): whether it could be
// read (if not, `error` says why), the lines that are not settings lines at
// all, and the lines a load would tell and ignore.
struct SettingsCheck {
    bool readable = false;
    std::string error;
    std::vector<int> damaged;
    std::vector<std::string> told;
};
SettingsCheck checkSettingsFile(const SettingsBackend& backend, const std::string& path);

// A setting the player changed, written back at once into its own line of
// the file as it is now; a write that fails is told once on stderr and the
// game goes on.
void savePlayerSetting(const char* key, const std::string& value);

// The bindings changed (on the keys screen): the help's labels follow, and
// the key.* lines that no longer say what is in force are written back.
void keepPlayerBindings();

// F6 mutes and unmutes, F7 and F8 turn the sound down and up a step (and
// unmute); the change is written back.
enum class SoundKey { mute, quieter, louder };
void changeSound(SoundKey key, int& volume, bool& muted);
