// The page's keyboard events as the game's virtual keys.
#pragma once
#include <string>

// The virtual key of a key event with KeyboardEvent.code `code` (the key's
// place) and KeyboardEvent.key `key` (what the layout makes of it); 0 for a
// key the game does not use. As in the window, letters follow the layout,
// everything else the key's place, and a key the desktop remaps (Caps Lock
// made a Control key) reads as what it was made.
int virtualKeyForWebKey(const std::string& code, const std::string& key);
