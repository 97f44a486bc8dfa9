// Where the game finds its pictures and sounds, and where its saves go.
#pragma once
#include <string>

struct GameDirectories {
    std::string data;   // the picture folders and sound/
    std::string saves;  // the slot files 1.map to 9.map
    bool installed = false;  // data in share/orv rather than beside the executable
    bool found = true;       // false when neither place holds the pictures
    std::string searched;    // the places looked in, for the player when not found
};

// Data beside the executable (a build directory, a portable copy) keeps the
// saves beside it too, in map/. Data in ../share/orv, as installed, sends the
// saves to the player's own data directory: $XDG_DATA_HOME/orv/map, or
// ~/.local/share/orv/map when that is unset. Null or empty environment
// values count as unset.
GameDirectories findGameDirectories(const std::string& executableDir, const char* xdgDataHome, const char* home);

// The pictures and sounds of the running executable, beside it or installed.
std::string findDataDirectory();

// Chooses the directories for this run from the executable's place and the
// environment; a non-empty chosenSaves (--save-dir) replaces the save
// directory. An installed or chosen save directory is created when missing.
// False, with the reason, when it cannot be: the game still runs, and its
// saves fail as they do without a map directory.
bool useGameDirectories(const std::string& chosenSaves, GameDirectories& chosen, std::string& error);
