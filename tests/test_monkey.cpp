// The monkey test: thousands of turns of random play, new games, saves and
// loads, with the unit and item records checked after every turn and every
// saved world checked as a load would check it. ORV_MONKEY_TURNS and
// ORV_MONKEY_SEED make longer or other runs (tools/monkey.sh).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/event_log.h"
#include "monkey.h"
#include "persist/save_slots.h"
#include "persist/world_check.h"
#include "persist/world_file.h"
#include "platform/platform.h"
#include "scratch_directory.h"
#include "test_support.h"

namespace {
namespace fs = std::filesystem;

long long fromEnvironment(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoll(text) : fallback;
}

}  // namespace

TEST(Monkey, RandomPlayKeepsTheRecordsSoundAndEverySaveLoadable) {
    const long long turns = fromEnvironment("ORV_MONKEY_TURNS", 20000);
    const auto seed = static_cast<uint32_t>(fromEnvironment("ORV_MONKEY_SEED", 1));
    startHeadlessWorld(ORV_BUILD_DIR);
    const fs::path directory = freshScratchDirectory("orv-monkey");
    fs::create_directories(directory / "map");
    setGameDataDirectory(directory.string());
    headlessSetCalendar(1766380000);

    Monkey monkey(seed);
    // What the run went through, so that a report can say it was there.
    long long inGame = 0, saves = 0, loads = 0, worlds = 0, carrying = 0, withCastle = 0, fighting = 0;
    int32_t lastSeed = game.worldSeed;
    int lastEvents = eventCount();
    for (long long t = 1; t <= turns; ++t) {
        headlessClearEvents();
        const int savedSlot = monkey.turn();
        if (game.inGame != 1) continue;
        ++inGame;
        if (monkey.loadedSlot() != 0 && fs::exists(slotFilePath(monkey.loadedSlot()))) ++loads;
        carrying += game.handFull == 1;
        withCastle += structures[0].inUse == 1;
        bool engaged = false;
        for (int member = 0; member < partySize; ++member) engaged = engaged || units[member].engaged == 1;
        fighting += engaged;
        if (game.worldSeed != lastSeed) {
            ++worlds;
            lastSeed = game.worldSeed;
        }
        // Play changes items only in the party's rows, the merchant's and
        // the hand; every row is looked at now and then.
        std::string problem = checkWorldTables(t % 500 == 0 ? unitCapacity : firstMonster);
        ASSERT_TRUE(problem.empty()) << "seed " << seed << " turn " << t << ": " << problem;
        // The game's own saves and loads never fail or get refused.
        for (; lastEvents < eventCount(); ++lastEvents) {
            const std::string line = eventLine(eventCount() - 1 - lastEvents);
            ASSERT_EQ(line.find("cannot be loaded"), std::string::npos) << "turn " << t << ": " << line;
            ASSERT_EQ(line.find("Save failed"), std::string::npos) << "turn " << t << ": " << line;
        }
        if (savedSlot == 0) continue;
        std::vector<uint8_t> image;
        ASSERT_EQ(readFileFromDisk(slotFilePath(savedSlot), image, static_cast<size_t>(worldFileSize) + 1), gameFileRead);
        problem = checkWorldImage(image);
        ASSERT_TRUE(problem.empty()) << "seed " << seed << " turn " << t << " slot " << savedSlot << ": " << problem;
        ++saves;
    }
    std::printf("monkey seed %u: %lld turns, %lld in a game (%lld carrying an item, %lld with a castle, %lld in a "
                "fight), %lld worlds begun, %lld saves checked, %lld loads\n",
                seed, turns, inGame, carrying, withCastle, fighting, worlds, saves, loads);
    shutDown();
    fs::remove_all(directory);
}
