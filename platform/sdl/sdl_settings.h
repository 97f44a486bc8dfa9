// The player's settings over the SDL window: orv.conf read at the start,
// its bindings and gamepad mapping put in force, and each setting the
// player changes in the game written back.
#pragma once
#include <SDL.h>

#include <string>

struct PlayerSettings {
    int scale = 0;  // 1 to 5; 0 when the file does not say
    bool fullscreen = false;
    int volume = 100;  // percent
    bool mute = false;
};

// Judges one entry and puts it in force (bindings, gamepad mapping) or into
// `chosen`; false, with why, for an unknown key or a value it cannot take.
bool applySetting(const std::string& key, const std::string& value, PlayerSettings& chosen, std::string& why);

// Reads the file at path (empty: none), after SDL's video has started, so
// that key names follow the keyboard's layout. Each line that is damaged,
// unknown or refused is told once on stderr with its number and ignored.
PlayerSettings loadPlayerSettings(const std::string& path);

// A setting the player changed in the game, written back at once; a write
// that fails is told once on stderr and the game goes on.
void savePlayerSetting(const char* key, const std::string& value);

// The keys screen (F9): opened or closed, and a fresh press of a key while
// it is open; a binding changed there is written back at once.
void sdlToggleKeysScreen();
void sdlKeysScreenKey(SDL_Scancode key);
