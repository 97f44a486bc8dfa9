// The monkey test: thousands of turns of random play, new games, saves and
// loads, with the records a turn wrote checked after every turn and every
// saved world checked as a load would check it. ORV_MONKEY_TURNS and
// ORV_MONKEY_SEED make longer or other runs (tools/monkey.sh).
//
// A turn writes a few records of tables of many megabytes, so the tables are
// kept under a page tracker and only the records on the pages a turn wrote
// are checked; a new world, a load and every so many turns get the whole check.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/event_log.h"
#include "base/world.h"
#include "fuzz/page_tracker.h"
#include "monkey.h"
#include "persist/save_slots.h"
#include "persist/world_check.h"
#include "persist/world_file.h"
#include "platform/platform.h"
#include "scratch_directory.h"
#include "test_support.h"

namespace {
namespace fs = std::filesystem;

// The sanitizer build plays other games than the normal one: between them
// the two runs cover twice the ground.
#if defined(__SANITIZE_ADDRESS__)
constexpr long long defaultSeed = 1001;
#else
constexpr long long defaultSeed = 1;
#endif
constexpr long long wholeCheckEvery = 1000;
// Now and then every item row, not only those play changes.
constexpr long long everyRowEvery = 5000;

long long fromEnvironment(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoll(text) : fallback;
}

// The saved tables under the tracker, each beside a copy of itself as last
// checked.
class TrackedTables {
public:
    TrackedTables() {
        // The saved scalars live in the game state; the check of the hand
        // and the frame counter runs every turn.
        for (const WorldBlockInfo& block : worldBlocks) {
            if (block.kind != BlockKind::table || block.savedBytes == 0) continue;
            const auto size = static_cast<size_t>(block.savedBytes);
            auto* data = static_cast<uint8_t*>(block.data());
            copies[count].assign(data, data + size);
            imageStart[count] = worldBlockOffset(block.block);
            tracker.track(data, size, copies[count].data());
            ++count;
        }
        tracker.start();
    }
    ~TrackedTables() { tracker.stop(); }

    // The bytes of the tables, as image offsets, that may have been written
    // since the last keep.
    const std::vector<WorldSpan>& written() {
        spans.clear();
        tracker.forEachWritten([this](int tracked, size_t first, size_t length) {
            spans.push_back({imageStart[tracked] + static_cast<int64_t>(first), static_cast<int64_t>(length)});
        });
        return spans;
    }

    void keepWritten() { tracker.keepWritten(); }
    void keepAll() { tracker.keepAll(); }

private:
    PageTracker tracker;
    std::vector<uint8_t> copies[PageTracker::blockCapacity];
    int64_t imageStart[PageTracker::blockCapacity] = {};
    int count = 0;
    std::vector<WorldSpan> spans;
};

}  // namespace

TEST(Monkey, RandomPlayKeepsTheRecordsSoundAndEverySaveLoadable) {
    const long long turns = fromEnvironment("ORV_MONKEY_TURNS", 20000);
    const auto seed = static_cast<uint32_t>(fromEnvironment("ORV_MONKEY_SEED", defaultSeed));
    startHeadlessWorld(ORV_BUILD_DIR);
    const fs::path directory = freshScratchDirectory("orv-monkey");
    fs::create_directories(directory / "map");
    setGameDataDirectory(directory.string());
    headlessSetCalendar(1766380000);

    Monkey monkey(seed);
    // What the run went through, so that a report can say it was there.
    long long inGame = 0, saves = 0, loads = 0, worlds = 0, carrying = 0, withCastle = 0, fighting = 0;
    long long castlesBuilt = 0, wholeChecks = 0;
    uint32_t lastFrame = game.frameCounter;
    bool lastInGame = false;
    int lastEvents = eventCount();
    {
        TrackedTables tables;
        for (long long t = 1; t <= turns; ++t) {
            headlessClearEvents();
            const int savedSlot = monkey.turn();
            // A new world starts its frames from 0 again; a load brings its own.
            const bool newFrames = game.frameCounter != lastFrame + 1;
            if (game.frameCounter < lastFrame && monkey.loadedSlot() == 0) ++worlds;
            lastFrame = game.frameCounter;
            const bool wasInGame = lastInGame;
            lastInGame = game.inGame == 1;
            if (game.inGame != 1) {
                tables.keepWritten();
                continue;
            }
            ++inGame;
            if (monkey.loadedSlot() != 0 && fs::exists(slotFilePath(monkey.loadedSlot()))) ++loads;
            carrying += game.handFull == 1;
            withCastle += structures[0].inUse == 1;
            bool engaged = false;
            for (int member = 0; member < partySize; ++member) engaged = engaged || units[member].engaged == 1;
            fighting += engaged;
            // Play changes items only in the party's rows, the merchant's and
            // the hand.
            std::string problem;
            if (newFrames || !wasInGame || monkey.loadedSlot() != 0 || t % wholeCheckEvery == 0) {
                problem = checkWorldTables(t % everyRowEvery == 0 ? unitCapacity : firstMonster);
                // A new world may have dropped whole pages to zeros unseen.
                tables.keepAll();
                ++wholeChecks;
            } else {
                problem = checkChangedWorldTables(tables.written(), firstMonster);
                tables.keepWritten();
            }
            ASSERT_TRUE(problem.empty()) << "seed " << seed << " turn " << t << ": " << problem;
            // The game's own saves and loads never fail or get refused.
            if (eventCount() < lastEvents) lastEvents = 0;  // a new world's log
            for (; lastEvents < eventCount(); ++lastEvents) {
                const char* line = eventLine(eventCount() - 1 - lastEvents);
                ASSERT_EQ(std::strstr(line, "cannot be loaded"), nullptr) << "turn " << t << ": " << line;
                ASSERT_EQ(std::strstr(line, "Save failed"), nullptr) << "turn " << t << ": " << line;
                castlesBuilt += std::strncmp(line, "Castle built", 12) == 0;
            }
            if (savedSlot == 0) continue;
            std::vector<uint8_t> image;
            ASSERT_EQ(readFileFromDisk(slotFilePath(savedSlot), image, static_cast<size_t>(worldFileSize) + 1), gameFileRead);
            problem = checkWorldImage(image);
            ASSERT_TRUE(problem.empty()) << "seed " << seed << " turn " << t << " slot " << savedSlot << ": " << problem;
            ++saves;
        }
        // The checks of written records said what the whole check says now.
        ASSERT_EQ(checkWorldTables(unitCapacity), "") << "seed " << seed << " at the end";
    }
    std::printf("monkey seed %u: %lld turns, %lld in a game (%lld carrying an item, %lld with a castle, %lld in a "
                "fight), %lld worlds begun, %lld castles built, %lld saves checked, %lld loads, %lld whole checks\n",
                seed, turns, inGame, carrying, withCastle, fighting, worlds, castlesBuilt, saves, loads, wholeChecks);
    shutDown();
    fs::remove_all(directory);
}
