/*
 * Reads the command line from left to right into a GameOptions and stops at the first argument it
 * does not understand, leaving a message for the caller. Options that take a value consume the
 * next argument as well. A repeated option's last value wins. After a failure the options hold
 * whatever was read so far, so they are of use only when the result is true.
 */
#include "platform/sdl/sdl_options.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {
// Must stay a single digit, since --scale accepts exactly one character.
constexpr int largestScale = 5;  // the window keys go up to F5
}

bool parseGameOptions(int argc, char** argv, GameOptions& options, std::string& error) {
    // A struct used before carries nothing over into this reading.
    options = GameOptions{};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--no-record") {
            options.record = false;
        } else if (arg == "--edit") {
            // The next argument is the file unless it starts with a dash: "--edit --surface"
            // leaves editPath empty, while "--edit cave" takes "cave" and steps past it.
            options.edit = true;
            // The file is optional: without one the maker starts a new world.
            if (i + 1 < argc && argv[i + 1][0] != '-') options.editPath = argv[++i];
        } else if (arg == "--surface") {
            options.surface = true;
        } else if (arg == "--scale" || arg == "--save-dir" || arg == "--replay" || arg == "--speed") {
            // Here the next argument is taken whatever it looks like, so "--save-dir --edit" names
            // a directory called "--edit".
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            const std::string value = argv[++i];
            if (arg == "--replay") {
                // An empty path is what the struct holds when the option was not given, so the two
                // could not be told apart.
                if (value.empty()) {
                    error = "--replay needs a recording";
                    return false;
                }
                options.replayPath = value;
            } else if (arg == "--speed") {
                char* end = nullptr;
                options.speed = std::strtod(value.c_str(), &end);
                // strtod leaves end at the first character it could not read: "2x" stops at the x
                // and is refused. An empty value reads as 0 with nothing left over, so the range
                // check has to judge it.
                if (!end || *end || !playbackSpeedAllowed(options.speed)) {
                    error = "--speed needs a number from 0.0625 to 64, not '" + value + "'";
                    return false;
                }
            } else if (arg == "--save-dir") {
                if (value.empty()) {
                    error = "--save-dir needs a directory";
                    return false;
                }
                options.saveDirectory = value;
            } else if (value.size() == 1 && value[0] >= '1' && value[0] <= '0' + largestScale) {
                // Only --scale is left here. One character from '1' to '5' passes, and '3' - '0'
                // gives 3; "10", "+3" and "03" fail on their length.
                options.scale = value[0] - '0';
            } else {
                error = "--scale needs a whole number from 1 to " + std::to_string(largestScale) + ", not '" + value + "'";
                return false;
            }
        } else {
            // A bare file name ends here too: a file is read only after --edit or --replay.
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Options are not weighed against each other: --edit and --replay together are both set, and
    // the caller decides between them.
    return true;
}

std::string gameUsage() {
    // The limits are written out by hand, so a change to largestScale or to the allowed speeds has
    // to be made in this text as well.
    return "usage: orv [--scale K] [--fullscreen] [--save-dir DIR] [--no-record] [--surface] [--verbose]\n"
           "       orv --edit [FILE] [--scale K] [--save-dir DIR]\n"
           "       orv --replay FILE [--speed N] [--scale K] [--fullscreen]\n"
           "       orv --help | --version\n"
           "\n"
           "  --scale K       start with the window K times 320 x 240 (1 to 5, default 3;\n"
           "                  at most what fits the screen)\n"
           "  --fullscreen    start fullscreen (F11 switches at any time)\n"
           "  --save-dir DIR  keep the saved games in DIR (made when missing)\n"
           "  --no-record     play without keeping a recording of the session\n"
           "  --edit [FILE]   the world maker: paint any level of FILE (or of a new world),\n"
           "                  H shows its keys; Ctrl+S saves to FILE, Ctrl+S and a digit\n"
           "                  to that slot\n"
           "  --surface       give every new world a landscape above the dungeons, with\n"
           "                  stairs up from level 1\n"
           "  --replay FILE   play a recording back (Space pauses, + and - change the\n"
           "                  speed, Left and Right go 600 turns back and on, Page Up and\n"
           "                  Page Down 6000, Home and End to the first and the last, the\n"
           "                  full stop steps one turn while paused, Escape stops); the\n"
           "                  keys steer only the playback\n"
           "  --speed N       the playback's speed, 0.0625 to 64 (default 1)\n"
           "  --verbose       tell which directories and sound driver the game uses\n"
           "\n"
           "Saved games (Control+S and a digit, held) go into map/ beside the game when it\n"
           "runs from its build directory or a portable copy, and into\n"
           "$XDG_DATA_HOME/orv/map (~/.local/share/orv/map) when it is installed.\n"
           "Every session is recorded into record/ beside map/; the last 20 sessions\n"
           "(at most 200 MB) are kept.\n"
           "The window's scale and fullscreen, the sound, key bindings and the gamepad's\n"
           "buttons are kept in $XDG_CONFIG_HOME/orv/orv.conf (~/.config/orv/orv.conf);\n"
           "the options above win over it for their run. F9 in the game chooses the keys.\n";
}
