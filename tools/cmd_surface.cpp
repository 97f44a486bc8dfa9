// orv-tool surface: a slot file given a landscape on level 0 from a seed.
#include <cstring>
#include <string>

#include "core/startup.h"
#include "persist/world_file.h"
#include "tools/orv_tool.h"
#include "tools/world_tool.h"
#include "world/surface.h"

// Options come in pairs, a name and its value. Nothing is started until all of them have passed,
// so each early return leaves no game to shut down.
int cmdSurface(int argc, char** argv) {
    long long seed = 0;
    bool haveSeed = false;
    std::string inPath, outPath;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!knownOption(arg, {"--seed", "--in", "--out"})) return toolError("unknown option '%s'", arg);
        if (i + 1 >= argc) return toolError("%s needs a value", arg);
        const char* value = argv[++i];
        if (std::strcmp(arg, "--seed") == 0) {
            // The seed is parsed into a wider type so that the range is tested before it is
            // narrowed: 4294967295 passes, 4294967296 is refused instead of wrapping to 0.
            if (!parseIntArgument(value, seed) || seed < 0 || seed > UINT32_MAX)
                return toolError("--seed needs a whole number from 0 to %u, not '%s'", UINT32_MAX, value);
            haveSeed = true;
        } else if (std::strcmp(arg, "--in") == 0 || std::strcmp(arg, "--out") == 0) {
            // Only --in and --out get here, so the letter after the dashes is enough to pick the
            // path.
            if (!*value) return toolError("%s needs a file name", arg);
            (arg[2] == 'i' ? inPath : outPath) = value;
        } else {
            return toolError("unknown option '%s'", arg);
        }
    }
    if (!haveSeed) return toolError("surface needs --seed S");
    if (inPath.empty() || outPath.empty()) return toolError("surface needs --in FILE and --out FILE");

    startHeadlessGame(0, oldOneGapAttempts);
    std::string error;
    // The three steps share the game's state, and && stops at the first failure, so no output is
    // written unless the landscape was made.
    bool done = readWorldFile(inPath, error) && generateSurface(static_cast<uint32_t>(seed), error) &&
                writeWorldFile(outPath, error);
    shutDown();
    if (!done) return toolError("%s", error.c_str());
    return 0;
}
