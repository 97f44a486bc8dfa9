// The page's keyboard events as the game's virtual keys.
#pragma once
#include <string>

#include "platform/key_bindings.h"

// The virtual key of a key event with KeyboardEvent.code `code` (the key's
// place) and KeyboardEvent.key `key` (what the layout makes of it); 0 for a
// key the game does not use. As in the window, letters follow the layout,
// everything else the key's place, and a key the desktop remaps (Caps Lock
// made a Control key) reads as what it was made.
int virtualKeyForWebKey(const std::string& code, const std::string& key);

// The page's keyboard for the player's bindings (key.* lines of the
// settings). Keys are named as the window names them ("F", "Left Shift",
// "Keypad 5"): a letter wherever the layout has it, as the window finds it,
// and any other key by its place on a US keyboard. The number of a named
// key on it, or -1 for none; names are matched whatever their case.
int webKeyNamed(const std::string& name);
KeyBindings& webKeyBindings();
const Keyboard& webKeyboard();
// virtualKeyForWebKey with the bindings in force.
int boundVirtualKeyForWebKey(const std::string& code, const std::string& key);

// The KeyboardEvent.code of the n-th key name the page knows besides the
// letters, with that name; null past the last. For the test that holds the
// names to the window's.
const char* webPlacedKeyName(int n, const char** code);
