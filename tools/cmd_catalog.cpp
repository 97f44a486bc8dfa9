// orv-tool catalog: what each seed's dungeons hold, level by level, so that a
// player can pick a world.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/config.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "core/new_game.h"
#include "core/startup.h"
#include "tools/orv_tool.h"
#include "tools/world_tool.h"

namespace {
// Accepts "A-B" or a single "A", which becomes the range A to A. The text is split at the first
// dash, so "3-7" gives 3 and 7.
bool parseSeedRange(const char* text, long long& first, long long& last) {
    const char* dash = std::strchr(text, '-');
    if (!dash) {
        if (!parseIntArgument(text, first)) return false;
        last = first;
    } else if (!parseIntArgument(std::string(text, dash).c_str(), first) || !parseIntArgument(dash + 1, last)) {
        return false;
    }
    // The upper bound keeps each seed within int for the cast in cmdCatalog, and the lower one
    // keeps -1 free to mean that no range was given.
    return first >= 0 && first <= last && last <= INT32_MAX;
}

// A level's cells lie in one unbroken run of terrain, level 2 starting at 2 * cellsPerLevel; each
// comparison adds 0 or 1.
int countCode(int level, int code) {
    int count = 0;
    for (int i = 0; i < cellsPerLevel; ++i) count += terrain[level * cellsPerLevel + i] == code;
    return count;
}
}  // namespace

int cmdCatalog(int argc, char** argv) {
    long long first = -1, last = -1;
    int gapAttempts = oldOneGapAttempts;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Tested before the value is looked for, so an unknown option in last place is reported as
        // unknown, not as lacking a value.
        if (!knownOption(arg, {"--seeds", "--gap-attempts"})) return toolError("unknown option '%s'", arg);
        if (i + 1 >= argc) return toolError("%s needs a value", arg);
        const char* value = argv[++i];
        if (std::strcmp(arg, "--seeds") == 0) {
            if (!parseSeedRange(value, first, last))
                return toolError("--seeds needs A-B with 0 <= A <= B, not '%s'", value);
        } else if (std::strcmp(arg, "--gap-attempts") == 0) {
            if (!parseGapAttempts(value, gapAttempts)) return 2;
        } else {
            return toolError("unknown option '%s'", arg);
        }
    }
    if (first < 0) return toolError("catalog needs --seeds A-B");

    // One start serves the whole range; startWorld then sets up each seed before its levels are
    // counted.
    startHeadlessGame(0, gapAttempts);
    std::printf("seed level rooms stairsUp stairsDown chests candelabra coffins fountains floor\n");
    // The counter is wider than int because a range ending at INT32_MAX steps one past it before
    // the loop stops.
    for (long long seed = first; seed <= last; ++seed) {
        startWorld(static_cast<int>(seed));
        // Level 0 is left out of the table.
        for (int level = 1; level < levelCount; ++level) {
            // The column widths equal the lengths of the header's words, so a seed of five digits
            // or more pushes its row to the right.
            std::printf("%4lld %5d %5d %8d %10d %6d %10d %7d %9d %5d\n", seed, level,
                        roomEndOfLevel[level] - firstRoomOfLevel[level], countCode(level, codeStairsUp),
                        countCode(level, codeStairsDown), countCode(level, codeChest),
                        countCode(level, codeCandelabrum), countCode(level, codeCoffin),
                        countCode(level, codeFountain), countCode(level, codeFloor));
        }
    }
    shutDown();
    return 0;
}
