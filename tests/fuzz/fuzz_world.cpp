// libFuzzer: a valid world (seed 5, made once per process) patched by the
// input, then checked as a load checks it. A world the check accepts is
// loaded and played for forty turns of monkey input, and must come
// out of them with its records still sound.
//
// Each input differs from the made world in a few bytes, so the check looks
// at the records holding them (checkChangedWorldImage, which gives the whole
// check's answer; every so often the whole check runs too, to make sure), the
// patches go straight into the tables, and afterwards only the pages play
// wrote are put back.
//
// Input: records of six bytes, each one patch: a block of the slot layout
// (byte 0, modulo the number of blocks), an offset inside it (bytes 1..4,
// little-endian, modulo the block's size) and the byte to put there (byte 5).
// The monkey's seed comes from the input too. An input of whole records is
// played; one that ends in part of a record is only checked, which is what
// most inputs need and takes a hundredth of the time. Play lasts long enough
// for the periodic work to come round twice: a made world's counter is 0,
// so every period comes due in the first turn, the shortest again in the 31st.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/event_log.h"
#include "base/game_state.h"
#include "base/random.h"
#include "base/tables.h"
#include "base/unit.h"
#include "core/new_game.h"
#include "persist/world_check.h"
#include "persist/world_file.h"
#include "platform/platform.h"
#include "tests/fuzz/page_tracker.h"
#include "tests/monkey.h"
#include "tools/headless_start.h"

namespace {
constexpr int playedTurns = 40;
// One input in so many is checked by the whole check as well.
constexpr int wholeCheckEvery = 1024;

struct Start {
    std::vector<uint8_t> image;
    GameState state;
    Settings chosen;
    std::vector<uint8_t> marks;  // the mark grid, which no save holds
    PageTracker tables;
    WorldBlock tracked[savedBlockCount];  // the saved tables, in the tracker's order
    int trackedCount = 0;
    int64_t inputs = 0;
};

Start start;

int64_t blockStart(int block) { return worldBlockOffset(static_cast<WorldBlock>(block)); }
int64_t savedLength(int block) { return worldBlocks[block].savedBytes; }

void putIntoTables(int64_t offset, uint8_t value) {
    int block = savedBlockCount - 1;
    while (offset < blockStart(block)) --block;
    static_cast<uint8_t*>(worldBlocks[block].data())[offset - blockStart(block)] = value;
}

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
    start.marks.assign(markGrid, markGrid + levelCount * cellsPerLevel);
    // The tables hold the made world now; the trailer lives in the game
    // state, which is put back whole.
    for (const WorldBlockInfo& block : worldBlocks)
        if (block.kind == BlockKind::table && block.savedBytes > 0) {
            start.tracked[start.trackedCount++] = block.block;
            start.tables.track(block.data(), static_cast<size_t>(block.savedBytes), start.image.data() + blockStart(block.block));
        }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Guarded from the first input on: the fuzzer's own fault handler is in
    // place by then, and faults that are not ours go on to it.
    if (start.inputs++ == 0) start.tables.start();
    struct Patch {
        int64_t offset;
        uint8_t old;
    };
    std::vector<Patch> patches;
    std::vector<WorldSpan> changed;
    uint32_t monkeySeed = 5;
    for (size_t at = 0; at + 6 <= size; at += 6) {
        const int block = data[at] % savedBlockCount;
        uint32_t within;
        std::memcpy(&within, data + at + 1, 4);
        const int64_t offset = blockStart(block) + within % savedLength(block);
        patches.push_back({offset, start.image[static_cast<size_t>(offset)]});
        changed.push_back({offset, 1});
        start.image[static_cast<size_t>(offset)] = data[at + 5];
        monkeySeed = monkeySeed * 31u + within + data[at + 5];
    }
    const bool accepted = checkChangedWorldImage(start.image, changed).empty();
    if (start.inputs % wholeCheckEvery == 0 && checkWorldImage(start.image).empty() != accepted) {
        std::fprintf(stderr, "the check of the changed bytes says %s, the whole check %s\n",
                     checkChangedWorldImage(start.image, changed).c_str(), checkWorldImage(start.image).c_str());
        std::abort();
    }
    const bool played = accepted && size % 6 == 0;
    if (played) {
        // Loaded: the made world's state, then the patched bytes.
        headlessReset();
        headlessKeepLastFrame(false);
        clearEventLog();
        game = start.state;
        settings = start.chosen;
        std::memcpy(markGrid, start.marks.data(), start.marks.size());
        for (const Patch& patch : patches) putIntoTables(patch.offset, start.image[static_cast<size_t>(patch.offset)]);
        const int32_t loadedSeed = game.worldSeed;
        seedRandom(monkeySeed);
        Monkey monkey(monkeySeed);
        for (int turn = 1; turn <= playedTurns; ++turn) {
            monkey.turn();
            // A new world from the menu is the game's own; only the loaded
            // one is under test, so the menu is closed as soon as it opens.
            settings.menuSelection = 0;
            if (game.inGame != 1 || game.worldSeed != loadedSeed) break;
        }
        // The records on the pages play wrote, once play is over.
        if (game.inGame == 1 && game.worldSeed == loadedSeed) {
            std::vector<WorldSpan> written;
            start.tables.forEachWritten([&written](int tracked, size_t first, size_t length) {
                written.push_back({blockStart(start.tracked[tracked]) + static_cast<int64_t>(first),
                                   static_cast<int64_t>(length)});
            });
            std::string problem = checkChangedWorldTables(written, firstMonster);
            if (start.inputs % wholeCheckEvery == 0 && checkWorldTables(firstMonster).empty() != problem.empty())
                problem = "the check of the written pages says '" + problem + "', the whole check '" +
                          checkWorldTables(firstMonster) + "'";
            if (!problem.empty()) {
                std::fprintf(stderr, "after play: %s\n", problem.c_str());
                std::abort();
            }
        }
        headlessClearEvents();
    }
    // Back to the world as made, for the next input: the image first, as the
    // tables are put back from it.
    for (auto patch = patches.rbegin(); patch != patches.rend(); ++patch)
        start.image[static_cast<size_t>(patch->offset)] = patch->old;
    if (played) start.tables.putBack();
    if (start.inputs % wholeCheckEvery == 0)
        for (int t = 0; t < start.trackedCount; ++t)
            if (const WorldBlock block = start.tracked[t];
                std::memcmp(worldBlocks[block].data(), start.image.data() + blockStart(block),
                            static_cast<size_t>(savedLength(block))) != 0) {
                std::fprintf(stderr, "the %s of the tables were not put back as made\n", worldBlocks[block].name);
                std::abort();
            }
    return 0;
}
