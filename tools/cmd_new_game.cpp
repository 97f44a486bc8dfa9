// orv-tool new-game: the world the title menu builds for a seed, as a slot file.
#include <cstring>
#include <ctime>
#include <string>

#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "core/new_game.h"
#include "core/startup.h"
#include "persist/world_file.h"
#include "platform/game_directories.h"
#include "platform/headless/headless.h"
#include "tools/headless_start.h"
#include "tools/orv_tool.h"
#include "tools/world_tool.h"

// Builds a new world from a seed without a window and writes it as a slot file; the headless start
// is shared with other commands. cmdNewGame collects the options first, then starts the game with
// its calendar and wall-gap setting in place before startWorld runs. The world lives in the game's
// globals, so it has to be written before shutDown.
void startHeadlessGame(int64_t clock, int gapAttempts) {
    startHeadlessWorld(findDataDirectory());
    headlessSetCalendar(clock);
    settings.wallGapAttempts = gapAttempts;
}

// Accepts just the two listed values and reports anything else itself, so a caller returns without
// a second message. gapAttempts changes only on success.
bool parseGapAttempts(const char* text, int& gapAttempts) {
    long long value = 0;
    if (!parseIntArgument(text, value) || (value != oldOneGapAttempts && value != oldTwoGapAttempts)) {
        toolError("--gap-attempts is %d or %d, not '%s'", oldOneGapAttempts, oldTwoGapAttempts, text);
        return false;
    }
    gapAttempts = static_cast<int>(value);
    return true;
}

int cmdNewGame(int argc, char** argv) {
    long long seed = 0;
    // A flag of its own is needed because every 32-bit number is a valid seed, 0 and negatives
    // included.
    bool haveSeed = false;
    long long clock = 0;
    bool haveClock = false;
    int gapAttempts = oldOneGapAttempts;
    std::string outPath;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!knownOption(arg, {"--seed", "--gap-attempts", "--clock", "--out"})) return toolError("unknown option '%s'", arg);
        if (i + 1 >= argc) return toolError("%s needs a value", arg);
        const char* value = argv[++i];
        if (std::strcmp(arg, "--seed") == 0) {
            // The range makes the later cast to int exact: 2147483648 is refused here rather than
            // wrapped.
            if (!parseIntArgument(value, seed) || seed < INT32_MIN || seed > INT32_MAX)
                return toolError("--seed needs a whole number, not '%s'", value);
            haveSeed = true;
        } else if (std::strcmp(arg, "--gap-attempts") == 0) {
            if (!parseGapAttempts(value, gapAttempts)) return 2;
        } else if (std::strcmp(arg, "--clock") == 0) {
            if (!parseIntArgument(value, clock)) return toolError("--clock needs a whole number, not '%s'", value);
            haveClock = true;
        } else if (std::strcmp(arg, "--out") == 0) {
            if (!*value) return toolError("--out needs a file name");
            outPath = value;
        } else {
            return toolError("unknown option '%s'", arg);
        }
    }
    if (!haveSeed) return toolError("new-game needs --seed S");
    if (outPath.empty()) return toolError("new-game needs --out FILE");

    // Without --clock the calendar takes the present time, so repeated runs share a calendar only
    // when the option is given.
    startHeadlessGame(haveClock ? clock : static_cast<int64_t>(std::time(nullptr)), gapAttempts);
    startWorld(static_cast<int>(seed));
    std::string error;
    bool written = writeWorldFile(outPath, error);
    // The result and its error text are local, so the game can be shut down before a failure is
    // reported.
    shutDown();
    if (!written) return toolError("%s", error.c_str());
    return 0;
}
