// The check of a loaded world: every world the game makes passes, and each
// damage a file can carry is refused by name, in game and by orv-tool,
// before anything of the running world changes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/bounds.h"
#include "base/event_log.h"
#include "core/main_loop.h"
#include "core/new_game.h"
#include "core/view_keys.h"
#include "core/save_commands.h"
#include "persist/save_slots.h"
#include "persist/world_check.h"
#include "persist/world_file.h"
#include "rules/combat.h"
#include "scratch_directory.h"
#include "test_support.h"
#include "tool_runner.h"

namespace {
namespace fs = std::filesystem;

// Byte offset of a unit's field within the saved image, whose unit records are 644 bytes long.
// Unit 3's field at 468 lies 3 * 644 + 468 = 2400 bytes into the unit block.
int64_t unitField(int unit, size_t offset) { return worldBlockOffset(blockUnits) + unit * 644 + static_cast<int64_t>(offset); }
// The LL suffix makes the product 64 bits wide before it is added. Item 10000's field at 4 is
// 1160004 bytes into the item block.
int64_t itemField(int item, size_t offset) { return worldBlockOffset(blockItems) + item * 116LL + static_cast<int64_t>(offset); }

// Callers spell out T because it sets how many bytes are overwritten: put<uint16_t> with 70
// changes two bytes, while a deduced int would change four and spill into the next field. The
// whole value must fit inside the image, as nothing here checks the position.
template <typename T>
void put(std::vector<uint8_t>& image, int64_t at, T value) {
    // Fields in the image need not be aligned for their type, so the bytes are copied rather than
    // assigned through a cast pointer.
    std::memcpy(image.data() + at, &value, sizeof value);
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// loaded straight afterwards. An existing file of that name is replaced.
void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Fixture with a running world from seed 5 and that world's saved bytes in good. The scratch
// directory doubles as the game's data directory, so a file written to its map folder as 4.map is
// what loadSlot(4) reads.
class WorldCheck : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        directory = freshScratchDirectory("orv-world-check");
        fs::create_directories(directory / "map");
        setGameDataDirectory(directory.string());
        headlessSetCalendar(1766380000);
        startWorld(5);
        game.inGame = 1;
        // A fatal assertion inside a helper returns from the helper alone. The macro passes the
        // stop on to the caller, so no test starts with an empty image.
        ASSERT_NO_FATAL_FAILURE(saveAndRead("good.map", good));
    }
    // The running world saved under name and read back as the file holds it.
    void saveAndRead(const char* name, std::vector<uint8_t>& image) {
        std::string error;
        ASSERT_TRUE(writeWorldFile((directory / name).string(), error)) << error;
        int read = 0;
        ASSERT_TRUE(readWorldImage((directory / name).string(), image, error, read)) << error;
    }
    void TearDown() override {
        fs::remove_all(directory);
        WorldTest::TearDown();
    }
    // The undamaged reference. Tests damage copies of it and take single bytes back from it, so it
    // has to stay unchanged after SetUp.
    std::vector<uint8_t> good;
    fs::path directory;
};

// One way to spoil an image: apply edits the bytes in place, and named is compared as a prefix. An
// entry can therefore stop before values that depend on the generated world, as "unit 120 home
// cell (" does.
struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
    const char* named;  // the start of the check's words
};

// Ordered comparisons with NaN are false, so a test such as hp > maxHp lets it through. That is
// why NaN has entries of its own beside the values that are merely too large.
const float nan = std::numeric_limits<float>::quiet_NaN();
const float infinity = std::numeric_limits<float>::infinity();

// The faults a slot of the right length could carry into the game.
const std::vector<Damage>& damages() {
    // Built once, on the first call. Tests below pick entries 0, 2 and 14 by position, and the
    // orv-tool test also spells out the words of entry 0, so add new entries at the end.
    static const std::vector<Damage> all = {
        {"rest cell off the grid", [](auto& w) { put<uint16_t>(w, unitField(3, 468), 70); },
         "unit 3 rest cell (70, "},
        {"home cell off the grid", [](auto& w) { put<uint16_t>(w, unitField(120, 478), 65535); },
         "unit 120 home cell ("},
        {"a unit on a level past the last", [](auto& w) { put<uint16_t>(w, unitField(0, 106), levelCount + 2); },
         "unit 0 cell ("},
        {"a unit past the last column", [](auto& w) { put<uint16_t>(w, unitField(1, 102), 200); }, "unit 1 cell (200, "},
        {"a party member of kind 0", [](auto& w) { put<uint16_t>(w, unitField(2, 170), 0); }, "unit 2 kind 0 is unknown"},
        {"negative maximum spell points", [](auto& w) { put<float>(w, unitField(1, 264), -5.0f); },
         "unit 1 spell points"},
        {"maximum hit points 0", [](auto& w) { put<float>(w, unitField(4, 252), 0.0f); },
         "unit 4 maximum hit points 0 are not positive"},
        {"hit points above their maximum", [](auto& w) { put<float>(w, unitField(3, 256), 1000.0f); },
         "unit 3 hit points 1000 are above their maximum"},
        {"hit points NaN", [](auto& w) { put<float>(w, unitField(0, 256), nan); }, "unit 0 hit points nan"},
        {"gold infinite", [](auto& w) { put<float>(w, unitField(5, 224), infinity); }, "unit 5 gold inf"},
        {"spell points NaN", [](auto& w) { put<float>(w, unitField(6, 268), nan); }, "unit 6 spell points nan"},
        {"xp near 2^31", [](auto& w) { put<int32_t>(w, unitField(0, 216), INT32_MAX - 5); }, "unit 0 xp 2147483642"},
        {"target past the table", [](auto& w) { put<int16_t>(w, unitField(0, 140), 3600); }, "unit 0 target 3600"},
        {"engaged with itself", [](auto& w) { put<int16_t>(w, unitField(0, 140), 0), put<uint8_t>(w, unitField(0, 490), 1); },
         "unit 0 is engaged with no other unit"},
        {"name past the syllables", [](auto& w) { put<uint16_t>(w, unitField(1, 206), 76); }, "unit 1 name (76, "},
        {"character level past 15", [](auto& w) { put<uint8_t>(w, unitField(0, 212), 16); }, "unit 0 level 16"},
        {"unit picture past the images", [](auto& w) { put<uint16_t>(w, unitField(150, 168), 3100); },
         "unit 150 picture 3100"},
        {"room run overflowing", [](auto& w) { put<int32_t>(w, worldBlockOffset(blockRoomEndOfLevel) + 3 * 4, INT32_MAX); },
         "level 3 rooms"},
        {"room run from a negative row",
         [](auto& w) { put<int32_t>(w, worldBlockOffset(blockFirstRoomOfLevel) + 2 * 4, INT32_MIN); }, "level 2 rooms"},
        {"room off the grid", [](auto& w) { put<uint16_t>(w, worldBlockOffset(blockRooms) + 20 * 7, 64); },
         "room 7 rectangle (64, "},
        {"structure off the grid",
         [](auto& w) {
             // Structure 2 starts 80 bytes into its block. Levels run from 0 to 9, so the 10
             // written at offset 4 is one past the last and comes back as the third number of the
             // reported cell.
             const int64_t castle = worldBlockOffset(blockStructures) + 40 * 2;
             put<uint8_t>(w, castle + 6, 1), put<uint16_t>(w, castle + 4, 10);
         },
         "structure 2 cell (0, 0, 10)"},
        {"template past the catalogue", [](auto& w) { put<int32_t>(w, itemField(10000, 4), INT32_MIN); },
         "item 10000 template -2147483648"},
        {"huge weapon value", [](auto& w) { put<float>(w, itemField(10060, 28), 1.0e30f); },
         "item 10060 weapon or armour value"},
        {"huge armour value", [](auto& w) { put<float>(w, itemField(10060, 36), -1.0e30f); },
         "item 10060 weapon or armour value"},
        {"two weapons of one hand worn",
         [](auto& w) {
             // Copying all 116 bytes duplicates the wearer and the type together, so each record
             // is plausible alone and only the pair is wrong.
             std::memcpy(w.data() + itemField(10001, 0), w.data() + itemField(10000, 0), 116);
         },
         "unit 0 wears two items of type"},
        {"an item in the hand that is not known to be carried",
         [](auto& w) {
             // Record 9300 is the one the check reads as the hand. Filling it while the flag is 0
             // makes the two disagree, though neither value is out of range.
             std::memcpy(w.data() + itemField(9300, 0), w.data() + itemField(6110, 0), 116);
             put<int32_t>(w, worldBlockOffset(blockHandFull), 0);
         },
         "the hand holds an item but hand full is 0"},
        {"stairs down on the deepest level",
         [](auto& w) { w[static_cast<size_t>(9 * cellsPerLevel + 5 * mapSize + 5)] = 77; }, "cell (5, 5, 9) has stairs"},
        {"an unknown cell code", [](auto& w) { w[static_cast<size_t>(cellsPerLevel + 1)] = 250; },
         "cell (1, 0, 1) holds unknown code 250"},
        {"frame counter past 2^30", [](auto& w) { put<uint32_t>(w, worldBlockOffset(blockFrameCounter), 0xFFFFFFF0u); },
         "frame counter"},
    };
    return all;
}
}  // namespace

TEST_F(WorldCheck, WorldsTheGameMakesPass) {
    // An empty string means the image passed; otherwise the string says what is wrong.
    EXPECT_EQ(checkWorldImage(good), "");
    EXPECT_EQ(checkWorldTables(unitCapacity), "");
    // The table check also sees the last cell, which no save holds.
    EXPECT_EQ(checkWorldImage(std::vector<uint8_t>(good.begin(), good.end() - 1)), "30279450 bytes, not 30279451");
}

// States play reaches that a fresh world does not hold.
TEST_F(WorldCheck, ACastleACarriedItemAndAFallenMemberPass) {
    // Holds the given keys together for one frame and then releases them, so a chord such as
    // Control and B arrives in the same frame and the next press starts with them up.
    auto press = [](std::vector<int> keys) {
        for (int key : keys) headlessSetKey(key, true);
        beginFrame();
        gameFrame();
        for (int key : keys) headlessSetKey(key, false);
    };
    units[0].gold = 1000;
    centreViewOn(0);
    // Tries the 5 by 5 square of cells around unit 0 until one accepts the castle. d = 7 gives
    // column offset 7 % 5 - 2 = 0 and row offset 7 / 5 - 2 = -1, the cell just above the unit.
    for (int d = 0; d < 25 && structures[0].inUse == 0; ++d) {
        headlessSetPointer((units[0].x + d % 5 - 2 - game.viewX) * 16 + 3, (units[0].y + d / 5 - 2 - game.viewY) * 16 + 12);
        press({vkControl, 'B'});
        press({vkMouseLeft});
    }
    // Fatal on purpose: if the castle was not built, the image saved below would pass without
    // holding the state under test. The same goes for the full hand.
    ASSERT_EQ(structures[0].inUse, 1);
    headlessSetPointer(100, 120);
    press({'I'});
    headlessSetPointer(108, 128);
    press({vkMouseLeft});
    ASSERT_EQ(game.handFull, 1);
    // The check must accept hit points below zero on a fallen member, although maximum hit points
    // have to be positive.
    units[3].hp = -1.0f;
    handleDeath(3);
    std::vector<uint8_t> image;
    ASSERT_NO_FATAL_FAILURE(saveAndRead("played.map", image));
    EXPECT_EQ(checkWorldImage(image), "");
}

// The largest counts and amounts a world may hold, played on: each stops at
// its bound, so the world the game saves from there still loads.
TEST_F(WorldCheck, PlayFromTheLargestValuesTheCheckAcceptsSavesAWorldItAccepts) {
    for (const float gold : {largestGold, -largestGold}) {
        SCOPED_TRACE(gold);
        // 61 frames follow, one with the P key and 60 plain. The first 40 reach the bound and the
        // other 21 show that the counter stays there.
        game.frameCounter = lastFrame - 40;
        for (int member = 0; member < partySize; ++member) {
            Unit& u = units[member];
            u.gold = gold;
            u.xp = largestCount;
            // One below the highest level accepted, with experience already at its bound, so the
            // frames below raise the member to 15 and the points gained meet a maximum that is
            // already full.
            u.xpLevel = 14;
            u.maxHp = u.hp = u.maxSp = u.sp = largestPoints;
        }
        Unit& monster = placeUnit(firstMonster, units[0].x, units[0].y, units[0].level, units[firstMonster].kind);
        monster.xpValue = monster.goldValue = largestCount;
        // The starting state has to pass as well, or a refusal after play would not show that play
        // caused it.
        ASSERT_EQ(checkWorldTables(unitCapacity), "");
        // Pooled gold, a kill's rewards, a level's points, the frames.
        game.selectedUnit = 0;
        runFrame({'P'});
        rewardKiller(0, firstMonster);
        runFrames(60);
        EXPECT_EQ(game.frameCounter, lastFrame);
        EXPECT_LE(std::fabs(units[0].gold), largestGold);
        EXPECT_EQ(units[0].xp, largestCount);
        EXPECT_EQ(units[1].xpLevel, 15);
        EXPECT_EQ(units[1].maxHp, largestPoints);
        std::vector<uint8_t> image;
        ASSERT_NO_FATAL_FAILURE(saveAndRead("played.map", image));
        EXPECT_EQ(checkWorldImage(image), "");
    }
}

TEST_F(WorldCheck, EachDamageIsNamedAndTheLoadChangesNothing) {
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.what);
        std::vector<uint8_t> image = good;
        damage.apply(image);
        const std::string problem = checkWorldImage(image);
        // rfind with position 0 matches only at the start of the string. It gives npos when the
        // words differ, and also when the problem is empty because the damage went unnoticed.
        EXPECT_EQ(problem.rfind(damage.named, 0), 0u) << problem;
    }
}

// The bytes where a damaged image differs from the good one; whole pages
// are compared first, as a damage changes a few bytes of 30 megabytes.
std::vector<WorldSpan> changedBytes(const std::vector<uint8_t>& image, const std::vector<uint8_t>& good) {
    constexpr size_t page = 4096;
    std::vector<WorldSpan> changed;
    // Both images must have the same length, since good is indexed by the size of image. The last
    // page is shorter: 30279451 bytes are 7392 whole pages and 1819 bytes more.
    for (size_t from = 0; from < image.size(); from += page) {
        const size_t length = std::min(page, image.size() - from);
        if (std::memcmp(&image[from], &good[from], length) == 0) continue;
        for (size_t at = from; at < from + length; ++at)
            if (image[at] != good[at]) changed.push_back({static_cast<int64_t>(at), 1});
    }
    return changed;
}

// The check of a few changed bytes agrees with the whole check: on every
// damage above and on random bytes put anywhere in the image.
TEST_F(WorldCheck, TheCheckOfChangedBytesGivesTheWholeCheckAnswer) {
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.what);
        std::vector<uint8_t> image = good;
        damage.apply(image);
        EXPECT_NE(checkChangedWorldImage(image, changedBytes(image, good)), "");
    }
    {
        // Runs from negative rows, the later level's given first: its check
        // must not read rooms before the run above it is found wrong.
        std::vector<uint8_t> image = good;
        const int64_t laterFirst = worldBlockOffset(blockFirstRoomOfLevel) + 3 * 4;
        const int64_t earlierEnd = worldBlockOffset(blockRoomEndOfLevel) + 2 * 4;
        put<int32_t>(image, laterFirst, INT32_MIN + 10);
        put<int32_t>(image, earlierEnd, INT32_MIN);
        EXPECT_NE(checkChangedWorldImage(image, {{laterFirst, 4}, {earlierEnd, 4}}), "");
    }
    // The standard fixes the output of mt19937 for a given seed, so the trials, and with them the
    // counts compared with 30 below, repeat from run to run.
    std::mt19937 random(11);
    int verdicts[2] = {};
    std::vector<uint8_t> image = good;
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<WorldSpan> changed;
        // One to three patches per trial: trial 5 has 5 % 3 = 2 and so makes three.
        for (int patch = 0; patch <= trial % 3; ++patch) {
            // The block is drawn before the byte. A draw over the whole image would nearly always
            // land in the 26 megabytes of items and hardly ever in a four-byte block such as the
            // frame counter.
            const int block = static_cast<int>(random() % savedBlockCount);
            const int64_t start = worldBlockOffset(static_cast<WorldBlock>(block));
            const int64_t end = worldBlockOffset(static_cast<WorldBlock>(block + 1));
            changed.push_back({start + static_cast<int64_t>(random() % static_cast<uint64_t>(end - start)), 1});
            image[static_cast<size_t>(changed.back().first)] = static_cast<uint8_t>(random());
        }
        const bool passes = checkWorldImage(image).empty();
        EXPECT_EQ(checkChangedWorldImage(image, changed).empty(), passes) << "trial " << trial << ": " << checkWorldImage(image);
        // The bool serves as the index: 0 counts refusals, 1 counts passes.
        ++verdicts[passes];
        // Undoing the patches avoids copying 30 megabytes per trial. Bytes come from good, so the
        // order does not matter even when two patches hit the same place.
        for (const WorldSpan& span : changed) image[static_cast<size_t>(span.first)] = good[static_cast<size_t>(span.first)];
    }
    // Both answers came up often enough to mean something.
    EXPECT_GT(verdicts[0], 30);
    EXPECT_GT(verdicts[1], 30);
    // The tables after play: only the records in the written bytes count.
    units[3].restX = 70;
    const int64_t unitBytes = static_cast<int64_t>(sizeof(Unit));
    // This span is exactly unit 4's record, so the bad rest cell of unit 3 must go unreported.
    EXPECT_EQ(checkChangedWorldTables({{unitField(4, 0), unitBytes}}, firstMonster), "");
    // Starting at byte 600 of unit 2, the span covers that record's last 44 bytes and runs 600
    // bytes into unit 3, which is enough to bring the fault to light.
    EXPECT_EQ(checkChangedWorldTables({{unitField(2, 600), unitBytes}}, firstMonster).rfind("unit 3 rest cell (70, ", 0), 0u);
}

TEST_F(WorldCheck, ARefusedSlotLeavesTheGameAsItWasAndSaysWhy) {
    // A different world runs when the damaged slot is loaded.
    startWorld(9);
    game.inGame = 1;
    const std::vector<Unit> unitsBefore(units, units + unitCapacity);
    const uint32_t framesBefore = game.frameCounter;
    for (const Damage& damage : {damages()[0], damages()[2], damages()[14]}) {
        SCOPED_TRACE(damage.what);
        std::vector<uint8_t> image = good;
        damage.apply(image);
        writeFile(directory / "map" / "4.map", image);
        // The pauses are counted from the event list, so those of the previous slot must be gone
        // first.
        headlessClearEvents();
        loadSlot(4);
        EXPECT_EQ(std::memcmp(unitsBefore.data(), units, sizeof(Unit) * unitCapacity), 0);
        EXPECT_EQ(game.frameCounter, framesBefore);
        // Both steps and their pauses, then the refusal with its own.
        int pauses = 0;
        for (const HeadlessEvent& event : headlessEvents()) pauses += event.kind == HeadlessEvent::pause;
        EXPECT_EQ(pauses, 3);
        // The player's message is the slot's sentence followed by the same words checkWorldImage
        // gives for this damage.
        EXPECT_EQ(std::string(eventLine(0)).rfind(std::string("Slot 4 cannot be loaded: ") + damage.named, 0), 0u)
            << eventLine(0);
    }
}

TEST_F(WorldCheck, OrvToolCheckAndRunReportTheSameWords) {
    std::vector<uint8_t> image = good;
    damages()[0].apply(image);
    const fs::path bad = directory / "bad.map";
    writeFile(bad, image);
    // The undamaged save from SetUp is the control: it shows that the failing status below comes
    // from the damage and not from how the tool is called.
    const ToolRun ok = runTool("check " + (directory / "good.map").string(), directory);
    EXPECT_EQ(ok.status, 0) << ok.err;
    const ToolRun checked = runTool("check " + bad.string(), directory);
    EXPECT_NE(checked.status, 0);
    EXPECT_NE(checked.err.find("cannot be loaded: unit 3 rest cell (70, "), std::string::npos) << checked.err;
    const ToolRun run = runTool("run --frames 3 --load-world " + bad.string(), directory);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("cannot be loaded: unit 3 rest cell (70, "), std::string::npos) << run.err;
}
