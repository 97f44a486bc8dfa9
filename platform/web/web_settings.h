// The player's settings in the page: the same orv.conf as the window's,
// kept by the browser (web/settings.js) and put in the page's memory file
// system for the same reader. Bindings go into the page's key table; the
// scale, fullscreen and the sound are the page's to show.
#pragma once
#include <string>

#include "platform/player_settings.h"

extern const SettingsBackend webSettings;

// Puts the browser's copy of the file at `path`, reads it and puts it in
// force; its damaged, unknown or refused lines are told on stderr and in the
// page. `scaleTaken`: the game starts at the file's scale (not in a replay),
// which the page then shows as asked for. The file's choices are returned.
PlayerSettings webLoadSettings(const std::string& path, bool scaleTaken);
