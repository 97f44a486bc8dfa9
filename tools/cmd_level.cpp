// orv-tool level: one level of a slot file out to a Tiled map or a PNG, and
// back in from one.
#include <cstring>
#include <filesystem>
#include <string>

#include "base/config.h"
#include "base/tables.h"
#include "core/startup.h"
#include "persist/world_check.h"
#include "persist/world_file.h"
#include "platform/platform.h"
#include "tools/level_exchange.h"
#include "tools/orv_tool.h"
#include "tools/world_tool.h"

namespace {
// Moves one level between a slot file and a Tiled map or PNG, by way of the game's global world
// tables: both directions first read the whole world into them. Export then writes the chosen
// level out, while import replaces that level's terrain codes, checks the tables and writes the
// whole world under the --out name. cmdLevel settles every option before it starts the headless
// game and shuts it down after either direction, so the two helpers may return early on any
// failure.
bool endsWith(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    // The length test comes first because the sizes are unsigned: for "ab" and ".png", 2 - 4 would
    // wrap round instead of going negative.
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}
// Only the two spellings count, so "map.Png" is no picture and cmdLevel refuses it.
bool isPng(const std::string& path) { return endsWith(path, ".png") || endsWith(path, ".PNG"); }
bool isTiled(const std::string& path) { return endsWith(path, ".tmj") || endsWith(path, ".json"); }

// The tileset as the map names it: beside the game's pictures, relative to
// the map's own folder where there is a way, else by its whole path.
std::string tilesetSourceFor(const std::string& mapPath) {
    namespace fs = std::filesystem;
    std::error_code failed;
    const fs::path tileset = fs::absolute(gameDataPath(tilesetName), failed);
    const fs::path folder = fs::absolute(fs::path(mapPath), failed).parent_path();
    // A map at /w/maps/a.tmj has the folder /w/maps, so a tileset at /w/data/t.png becomes
    // ../data/t.png. The result is empty when no relative route exists.
    const fs::path relative = fs::relative(tileset, folder, failed);
    return failed || relative.empty() ? tileset.string() : relative.string();
}

int exportLevel(const std::string& worldPath, int level, const std::string& out) {
    std::string error;
    bool done = readWorldFile(worldPath, error);
    // A failed read skips both branches, so its error text reaches the return unchanged.
    if (done && isPng(out)) {
        done = writeLevelPng(level, out, error);
    } else if (done) {
        const std::string text = levelTiledJson(level, tilesetSourceFor(out));
        done = writeWholeFile(out, text.data(), text.size(), error);
    }
    return done ? 0 : toolError("%s", error.c_str());
}

int importLevel(const std::string& worldPath, int level, const std::string& in, const std::string& out) {
    std::string error;
    if (!readWorldFile(worldPath, error)) return toolError("%s", error.c_str());
    LevelCells cells;
    bool read = false;
    if (isPng(in)) {
        read = readLevelPng(in, cells, error);
    } else {
        std::string text;
        if (!readWholeFile(in, text, levelFileLimit, error)) return toolError("%s", error.c_str());
        read = readTiledLevel(text, cells, error);
    }
    if (!read) return toolError("%s: %s", in.c_str(), error.c_str());
    const std::string stairs = importedLevelProblem(level, cells);
    if (!stairs.empty()) return toolError("%s: %s", in.c_str(), stairs.c_str());
    // Copies as many codes as the import holds, starting at the level's first cell. This relies on
    // a level lying in one unbroken run in terrain, and on the codes being exactly one level in
    // the same cell order.
    std::copy(cells.codes.begin(), cells.codes.end(), terrain + cellIndex(level, 0, 0));
    // Checked after the copy, against the units and other tables of this world. A refusal leaves
    // the changed terrain in memory only, as nothing has been written yet.
    const std::string problem = checkWorldTables(unitCapacity);
    if (!problem.empty()) return toolError("%s: the worldPath could not be loaded then: %s", in.c_str(), problem.c_str());
    if (!writeWorldFile(out, error)) return toolError("%s", error.c_str());
    return 0;
}
}  // namespace

int cmdLevel(int argc, char** argv) {
    if (argc < 3 || (std::strcmp(argv[1], "export") != 0 && std::strcmp(argv[1], "import") != 0))
        return toolError("level needs export or import and a worldPath FILE");
    const bool exporting = std::strcmp(argv[1], "export") == 0;
    const std::string worldPath = argv[2];
    // -1 stands for "not given", since 0 is a real level.
    long long level = -1;
    std::string in, out;
    for (int i = 3; i < argc; ++i) {
        const char* arg = argv[i];
        if (i + 1 >= argc) return toolError("%s needs a value", arg);
        const char* value = argv[++i];
        if (std::strcmp(arg, "--level") == 0) {
            if (!parseIntArgument(value, level) || level < 0 || level >= levelCount)
                return toolError("--level needs a level from 0 to %d, not '%s'", levelCount - 1, value);
        } else if (std::strcmp(arg, "--in") == 0 && !exporting) {
            in = value;
        } else if (std::strcmp(arg, "--out") == 0) {
            out = value;
        } else {
            // An --in given to an export ends here too.
            return toolError("unknown option '%s'", arg);
        }
    }
    if (level < 0) return toolError("level %s needs --level L", argv[1]);
    if (out.empty()) return toolError("level %s needs --out FILE", argv[1]);
    if (!exporting && in.empty()) return toolError("level import needs --in X.tmj or X.png");
    // Only the exchanged file needs a known ending. The --out of an import is a slot file and may
    // have any name.
    for (const std::string& file : {exporting ? out : in})
        if (!isPng(file) && !isTiled(file)) return toolError("'%s' is neither a Tiled map (.tmj, .json) nor a .png", file.c_str());

    startHeadlessGame(0, oldOneGapAttempts);
    // The status is kept so that shutDown runs after a failure as well.
    const int status = exporting ? exportLevel(worldPath, static_cast<int>(level), out)
                                 : importLevel(worldPath, static_cast<int>(level), in, out);
    shutDown();
    return status;
}
