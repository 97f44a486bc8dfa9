/*
 * Turns the command line into a GameOptions and supplies the usage text. parseGameOptions walks
 * the arguments once from left to right and stops at the first bad one, leaving the reason in
 * error. The usage text is fixed, so a new option or another largest scale has to be entered there
 * by hand.
 */
#include "platform/sdl_options.h"

#include <cstring>

namespace {
constexpr int largestScale = 5;  // the window keys go up to F5
}

bool parseGameOptions(int argc, char** argv, GameOptions& options, std::string& error) {
    // Clears what an earlier call left. After a false return, options still holds whatever was set
    // before the bad argument.
    options = GameOptions{};
    // Starts at 1 because argv[0] is the program's name.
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
        } else if (arg == "--scale" || arg == "--save-dir") {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // Stepping i here keeps the value from being read as an option of its own. Whatever
            // follows is taken: "--save-dir --verbose" names a directory called --verbose.
            const std::string value = argv[++i];
            if (arg == "--save-dir") {
                if (value.empty()) {
                    error = "--save-dir needs a directory";
                    return false;
                }
                options.saveDirectory = value;
            } else if (value.size() == 1 && value[0] >= '1' && value[0] <= '0' + largestScale) {
                // The value is a single digit from '1' to '5' here, so '3' - '0' gives 3; "0",
                // "10" and "+3" end in the error below. When the option is repeated, the last one
                // wins.
                options.scale = value[0] - '0';
            } else {
                error = "--scale needs a whole number from 1 to " + std::to_string(largestScale) + ", not '" + value + "'";
                return false;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

std::string gameUsage() {
    return "usage: orv [--scale K] [--fullscreen] [--save-dir DIR] [--verbose]\n"
           "       orv --help | --version\n"
           "\n"
           "  --scale K       start with the window K times 320 x 240 (1 to 5, default 3;\n"
           "                  at most what fits the screen)\n"
           "  --fullscreen    start fullscreen (F11 switches at any time)\n"
           "  --save-dir DIR  keep the saved games in DIR (made when missing)\n"
           "  --verbose       tell which directories and sound driver the game uses\n"
           "\n"
           "Saved games (Control+S and a digit, held) go into map/ beside the game when it\n"
           "runs from its build directory or a portable copy, and into\n"
           "$XDG_DATA_HOME/orv/map (~/.local/share/orv/map) when it is installed.\n";
}
