// orv-tool render: the game screen of a slot file (map view, status lines,
// party panel) drawn by the game's own code, headless, into a BMP file.
#include <cstdio>
#include <cstring>
#include <string>


#include "base/config.h"
#include "base/frame_buffers.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "core/main_loop.h"
#include "core/startup.h"
#include "persist/world_file.h"
#include "platform/headless/headless.h"
#include "render/bmp_writer.h"
#include "tools/orv_tool.h"
#include "tools/world_tool.h"

namespace {
// "A,B" with both whole numbers inside their ranges.
bool parsePair(const char* text, long long maxFirst, long long maxSecond, long long& first, long long& second) {
    const char* comma = std::strchr(text, ',');
    if (!comma) return false;
    // Both ends are included, so callers pass the size minus one. When the second number is
    // refused, first may already have been changed, so the pair must not be used after false.
    return parseIntArgument(std::string(text, comma).c_str(), first) && parseIntArgument(comma + 1, second) &&
           first >= 0 && first <= maxFirst && second >= 0 && second <= maxSecond;
}
}  // namespace

// Sets the view from the options, runs the opening steps of one frame and writes the frame buffer
// as a picture. Options and the world file may come in any order. All checks on arguments come
// before the headless start, so those returns need no shutDown, while every return after it shuts
// down first.
int cmdRender(int argc, char** argv) {
    std::string path;
    std::string outPath;
    // -1 marks a value that was not given. selected starts at 0, a valid unit, because --selected
    // may be left out.
    long long level = -1;
    long long viewColumn = -1;
    long long viewRow = -1;
    long long selected = 0;
    long long pointerColumn = -1;
    long long pointerRow = -1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // A lone "-" counts as a file name. An empty argument does too, but it leaves path empty
        // and is refused after the loop.
        const bool isOption = arg[0] == '-' && arg[1] != '\0';
        if (!isOption) {
            if (!path.empty()) return toolError("render reads one file, not also '%s'", arg);
            path = arg;
            continue;
        }
        if (!knownOption(arg, {"--level", "--view", "--selected", "--pointer", "--out"}))
            return toolError("unknown option '%s'", arg);
        if (i + 1 >= argc) return toolError("%s needs a value", arg);
        const char* value = argv[++i];
        if (std::strcmp(arg, "--level") == 0) {
            if (!parseIntArgument(value, level) || level < 0 || level >= levelCount)
                return toolError("--level needs a level from 0 to %d, not '%s'", levelCount - 1, value);
        } else if (std::strcmp(arg, "--view") == 0) {
            if (!parsePair(value, mapSize - 1, mapSize - 1, viewColumn, viewRow))
                return toolError("--view needs X,Y with both from 0 to %d, not '%s'", mapSize - 1, value);
        } else if (std::strcmp(arg, "--selected") == 0) {
            if (!parseIntArgument(value, selected) || selected < 0 || selected >= unitCapacity)
                return toolError("--selected needs a unit from 0 to %d, not '%s'", unitCapacity - 1, value);
        } else if (std::strcmp(arg, "--pointer") == 0) {
            if (!parsePair(value, screenWidth - 1, screenHeight - 1, pointerColumn, pointerRow))
                return toolError("--pointer needs PX,PY inside the %dx%d screen, not '%s'", screenWidth,
                                 screenHeight, value);
        } else if (std::strcmp(arg, "--out") == 0) {
            if (!*value) return toolError("--out needs a file name");
            outPath = value;
        } else {
            return toolError("unknown option '%s'", arg);
        }
    }
    if (path.empty()) return toolError("render needs a world FILE");
    if (level < 0) return toolError("render needs --level L");
    // Looking at the column is enough, since a --view with either number out of range has already
    // returned.
    if (viewColumn < 0) return toolError("render needs --view X,Y");
    if (outPath.empty()) return toolError("render needs --out IMAGE");

    startHeadlessGame(0, oldOneGapAttempts);
    std::string error;
    if (!readWorldFile(path, error)) {
        shutDown();
        return toolError("%s", error.c_str());
    }
    // The view is set after the world is read, so nothing the read restores can replace the values
    // from the command line.
    game.inGame = 1;
    settings.menuSelection = 0;
    game.viewLevel = static_cast<int>(level);
    game.viewX = static_cast<int>(viewColumn);
    game.viewY = static_cast<int>(viewRow);
    game.selectedUnit = static_cast<int>(selected);
    // --pointer is optional; without it the pointer is placed outside the screen, so no picture
    // depends on where it happened to be.
    if (pointerColumn >= 0)
        headlessSetPointer(static_cast<int>(pointerColumn), static_cast<int>(pointerRow));
    else
        headlessPointerOutside();
    // The first three steps of a game frame: no buttons are down, so nothing
    // is selected and nothing in the world changes.
    beginFrame();
    drawGameScreen();
    // A failed write leaves neither a partial picture nor a damaged older one.
    const bool written = writeFrameBmp(outPath, frameBuffer);
    // Comes after the write, which takes its pixels from the game's frame buffer. A failed write
    // passes through here too and is reported afterwards.
    shutDown();
    if (!written) return toolError("cannot write '%s'", outPath.c_str());
    return 0;
}
