// orv-tool ascii: one level of a slot file as text, the top row first.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/config.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "core/startup.h"
#include "persist/world_file.h"
#include "tools/orv_tool.h"
#include "tools/world_tool.h"

// Arguments are checked in full before the game is started, so the early error returns have
// nothing to shut down. A level of -1 means the option has not been given.
int cmdAscii(int argc, char** argv) {
    std::string path;
    long long level = -1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--level") == 0) {
            if (i + 1 >= argc) return toolError("--level needs a value");
            const char* value = argv[++i];
            if (!parseIntArgument(value, level) || level < 0 || level >= levelCount)
                return toolError("--level needs a level from 0 to %d, not '%s'", levelCount - 1, value);
        } else if (arg[0] == '-' && arg[1] != '\0') {
            // A lone "-" does not end up here: its second character is the terminator, so it is
            // taken as the path.
            return toolError("unknown option '%s'", arg);
        } else if (path.empty()) {
            path = arg;
        } else {
            return toolError("ascii reads one file, not also '%s'", arg);
        }
    }
    if (path.empty()) return toolError("ascii needs a world FILE");
    if (level < 0) return toolError("ascii needs --level L");

    // From here on each way out has to pass through shutDown, the failed read included.
    startHeadlessGame(0, oldOneGapAttempts);
    std::string error;
    if (!readWorldFile(path, error)) {
        shutDown();
        return toolError("%s", error.c_str());
    }
    for (int y = mapSize - 1; y >= 0; --y) {
        char line[mapSize + 2];
        for (int x = 0; x < mapSize; ++x) {
            int code = terrain[cellIndex(static_cast<int>(level), x, y)];
            char symbol = cellCodeChar(code);
            // Void is tested first, so it prints as '.' whatever its symbol. A code whose symbol
            // is 0 becomes '?', since a zero byte would end the string early and lose the rest of
            // the row with its newline.
            line[x] = code == codeVoid ? '.' : symbol ? symbol : '?';
        }
        line[mapSize] = '\n';
        line[mapSize + 1] = '\0';
        std::fputs(line, stdout);
    }
    shutDown();
    return 0;
}
