// libFuzzer: a valid world (seed 5, made once per process) patched by the
// input, then checked as a load checks it. A world the check accepts is
// loaded and played for a few hundred turns of monkey input, and must come
// out of them with its records still sound.
//
// Input: records of six bytes, each one patch: a block of the slot layout
// (byte 0, modulo the number of blocks), an offset inside it (bytes 1..4,
// little-endian, modulo the block's size) and the byte to put there (byte 5).
// The monkey's seed comes from the input too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/game_state.h"
#include "base/random.h"
#include "base/unit.h"
#include "core/new_game.h"
#include "persist/world_check.h"
#include "persist/world_file.h"
#include "platform/platform.h"
#include "tests/monkey.h"
#include "tools/headless_start.h"

namespace {
constexpr int playedTurns = 200;

struct Start {
    std::vector<uint8_t> image;
    GameState state;
    Settings chosen;
    int64_t blockStart[worldBlockCount + 1];
};

Start start;

void prepare() {
    // Pictures make the drawing look at the records' picture numbers too.
    const char* data = std::getenv("ORV_FUZZ_DATA");
    startHeadlessWorld(data ? data : "/nonexistent");
    headlessSetCalendar(1766380000);
    startWorld(5);
    game.inGame = 1;
    settings.menuSelection = 0;
    // Saves go nowhere (no map folder): a save chord fails at once.
    const std::string scratch = "/tmp/orv-fuzz-world-" + std::to_string(std::random_device{}());
    const std::string file = scratch + ".map";
    std::string error;
    if (!writeWorldFile(file, error)) std::abort();
    if (readFileFromDisk(file, start.image, static_cast<size_t>(worldFileSize) + 1) != gameFileRead) std::abort();
    std::remove(file.c_str());
    if (!checkWorldImage(start.image).empty()) std::abort();
    setGameDataDirectory(scratch);
    start.state = game;
    start.chosen = settings;
    for (int block = 0; block < worldBlockCount; ++block)
        start.blockStart[block] = worldBlockOffset(static_cast<WorldBlock>(block));
    start.blockStart[worldBlockCount] = worldImageSize();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    struct Patch {
        int64_t offset;
        uint8_t old;
    };
    std::vector<Patch> patches;
    uint32_t monkeySeed = 5;
    for (size_t at = 0; at + 6 <= size; at += 6) {
        const int block = data[at] % worldBlockCount;
        uint32_t within;
        std::memcpy(&within, data + at + 1, 4);
        const int64_t length = start.blockStart[block + 1] - start.blockStart[block];
        const int64_t offset = start.blockStart[block] + within % length;
        patches.push_back({offset, start.image[static_cast<size_t>(offset)]});
        start.image[static_cast<size_t>(offset)] = data[at + 5];
        monkeySeed = monkeySeed * 31u + within + data[at + 5];
    }
    const bool accepted = checkWorldImage(start.image).empty();
    if (accepted) {
        headlessReset();
        game = start.state;
        settings = start.chosen;
        copyWorldTerrain(start.image, 0, worldTerrainSize());
        copyWorldTables(start.image);
        const int32_t loadedSeed = game.worldSeed;
        seedRandom(monkeySeed);
        Monkey monkey(monkeySeed);
        for (int turn = 1; turn <= playedTurns; ++turn) {
            monkey.turn();
            // A new world from the menu is the game's own; only the loaded
            // one is under test.
            if (game.inGame != 1 || game.worldSeed != loadedSeed) break;
            // The full check is slow under the fuzzer's tracing: every
            // behaviour tick or so.
            if (turn % 40 != 0) continue;
            const std::string problem = checkWorldTables(firstMonster);
            if (!problem.empty()) {
                std::fprintf(stderr, "turn %d: %s\n", turn, problem.c_str());
                std::abort();
            }
        }
        headlessClearEvents();
    }
    // Back to the world as made, for the next input.
    for (auto patch = patches.rbegin(); patch != patches.rend(); ++patch)
        start.image[static_cast<size_t>(patch->offset)] = patch->old;
    return 0;
}
