// orv-tool: runs the game headless, makes and inspects worlds.
#include "tools/orv_tool.h"

#include <cerrno>
#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "render/bmp_writer.h"

namespace {
struct Command {
    const char* name;
    int (*run)(int, char**);
    const char* usage;
};

// One entry serves both the lookup in main and the usage text. Only the first line of a usage text
// is given the tool's name, so further lines carry their own indent.
const Command commands[] = {
    {"run", cmdRun,
     "run --frames N [--clock T] [--input FILE] [--shot K:IMAGE]... [--log] [--overlays] [--surface] [--load-world FILE]\n"
     "                [--save-world FILE] [--save-dir DIR] [--record FILE] [--edit FILE]"},
    {"replay", cmdReplay,
     "replay FILE [--from K] [--to M] [--shot K:IMAGE]... [--overlays] [--seek AT:TO]... [--save-world FILE] [--log]\n"
     "                [--script]\n"
     "                (--from: the turns before K are played unseen; --seek: about to play turn AT, go to TO\n"
     "                as the playback keys do, back or forward)"},
    {"new-game", cmdNewGame, "new-game --seed S [--gap-attempts 9600|3000] [--clock T] --out FILE"},
    {"ascii", cmdAscii, "ascii FILE --level L"},
    {"catalog", cmdCatalog, "catalog --seeds A-B [--gap-attempts G]"},
    {"path", cmdPath, "path FILE   (queries on standard input: walk|pursuit LEVEL SX SY GX GY)"},
    {"render", cmdRender, "render FILE --level L --view X,Y [--selected U] [--pointer PX,PY] --out IMAGE"},
    {"check", cmdCheck, "check FILE   (whether the world may be loaded; the first bad field if not)"},
    {"level", cmdLevel,
     "level export FILE --level L --out X.tmj|X.png\n"
     "  orv-tool level import FILE --level L --in X.tmj|X.png --out FILE2   (a level to and from Tiled or a PNG)"},
    {"surface", cmdSurface, "surface --seed S --in FILE --out FILE   (a landscape on level 0, stairs to level 1)"},
};

void usage() {
    std::fprintf(stderr, "usage: orv-tool COMMAND ...\n");
    for (const Command& command : commands) std::fprintf(stderr, "  orv-tool %s\n", command.usage);
}
}  // namespace

// Adds the line end itself. The fixed 2 lets a command return the call directly as its exit
// status.
int toolError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::fprintf(stderr, "orv-tool: ");
    std::vfprintf(stderr, format, args);
    std::fprintf(stderr, "\n");
    va_end(args);
    return 2;
}

// Splits at the first colon, so the image name may contain more of them: "12:a:b.bmp" is turn 12
// and "a:b.bmp".
bool parseShotArgument(const char* value, ShotList& shots) {
    const char* colon = std::strchr(value, ':');
    long long turn = 0;
    // The digits are copied because the parser wants text that ends where they do; with nothing
    // before the colon the copy is empty and refused.
    if (!colon || colon[1] == '\0' || !parseIntArgument(std::string(value, colon).c_str(), turn) || turn < 1 ||
        turn > INT32_MAX) {
        toolError("--shot needs K:IMAGE with a turn from 1 on, not '%s'", value);
        return false;
    }
    // A turn given twice keeps the later image.
    shots[static_cast<int>(turn)] = colon + 1;
    return true;
}

// Only sets up the callback, and the writing happens later as frames are presented. The callback
// holds references, so shots and failed must outlive the run, and failed means something only
// after it.
void writeShotsAsPresented(const ShotList& shots, bool& failed, int32_t (*turnNow)()) {
    failed = false;
    headlessOnPresent([&shots, &failed, turnNow](int turn, const uint8_t* rgb) {
        // turnNow is asked anew at each frame, since its turn can differ from the backend's.
        auto shot = shots.find(turnNow ? turnNow() : turn);
        if (shot != shots.end() && !writeFrameBmp(shot->second, rgb)) {
            std::fprintf(stderr, "orv-tool: cannot write '%s'\n", shot->second.c_str());
            failed = true;
        }
    });
}

bool knownOption(const char* arg, std::initializer_list<const char*> options) {
    for (const char* option : options)
        if (std::strcmp(arg, option) == 0) return true;
    return false;
}

// strtoll reports overflow only through errno, so that is cleared first. "12x" stops at the x and
// is refused, but value has been written by then, so use it only on true.
bool parseIntArgument(const char* text, long long& value) {
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return errno == 0 && end && *end == '\0';
}

int main(int argc, char** argv) {
    ignoreFileSizeSignal();
    // Asking for help succeeds with status 0; giving no command prints the same text but counts as
    // an error.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        usage();
        return argc < 2 ? 2 : 0;
    }
    // The arguments move up by one: for "orv-tool surface --seed 5" the command gets argc 3 with
    // its own name first, so its options begin at index 1.
    for (const Command& command : commands)
        if (std::strcmp(argv[1], command.name) == 0) return command.run(argc - 1, argv + 1);
    toolError("unknown command '%s'", argv[1]);
    usage();
    return 2;
}
