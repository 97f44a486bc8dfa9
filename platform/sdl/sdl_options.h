// The game's command line.
#pragma once
#include <string>

struct GameOptions {
    int scale = 0;  // the starting window scale, 1 to 5; 0 keeps the game's own
    bool fullscreen = false;
    bool verbose = false;
    std::string saveDirectory;  // empty: the usual place
    bool help = false;
    bool version = false;
    bool record = true;         // --no-record plays without a recording
    std::string replayPath;     // --replay FILE plays a recording back instead
    double speed = 1;           // --speed N of the playback
    bool edit = false;          // --edit [FILE]: the world maker instead of the game
    std::string editPath;
    bool surface = false;       // --surface: every new world gets a landscape on level 0
};

// False, with a message, for anything not understood.
bool parseGameOptions(int argc, char** argv, GameOptions& options, std::string& error);

// What --help prints.
std::string gameUsage();
