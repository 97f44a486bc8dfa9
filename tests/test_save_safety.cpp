// Saves a player can trust: a killed save, a full disk, a file-size limit,
// leftovers of earlier saves and a pipe in a slot's place.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/event_log.h"
#include "base/world_hash.h"
#include "core/blocks.h"
#include "core/main_loop.h"
#include "core/new_game.h"
#include "core/save_commands.h"
#include "persist/save_slots.h"
#include "persist/world_check.h"
#include "persist/world_file.h"
#include "platform/platform.h"
#include "scratch_directory.h"
#include "test_support.h"

namespace {
namespace fs = std::filesystem;

// The read is given one byte more than a world file holds, so that a file that is too long differs
// in size from a whole one. The outcome of the read is dropped here: callers judge the bytes by
// their size, by comparing them or with checkWorldImage.
std::vector<uint8_t> readFile(const fs::path& path) {
    std::vector<uint8_t> bytes;
    readFileFromDisk(path.string(), bytes, static_cast<size_t>(worldFileSize) + 1);
    return bytes;
}

// A directory iterator promises no order, so the names are sorted before tests compare them with
// fixed lists or pick one by its index.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test a running game whose slots lie in a fresh scratch folder. Tests save and load
// through the game's own functions, then look at the disk through slot(), readFile and namesIn,
// and at the player's side through the event log and the headless events.
class SaveSafety : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        directory = freshScratchDirectory("orv-save-safety");
        map = directory / "map";
        fs::create_directories(map);
        // From here on slot n is the file map/n.map in the scratch folder, the same path that
        // slot(n) builds.
        setGameDataDirectory(directory.string());
        headlessSetCalendar(1766380000);
        startWorld(5);
        // The save and load chords do nothing outside a running game, and the kill test below
        // saves through the chord.
        game.inGame = 1;
        settings.menuSelection = 0;
    }
    void TearDown() override {
        fs::remove_all(directory);
        WorldTest::TearDown();
    }
    fs::path slot(int n) const { return map / (std::to_string(n) + ".map"); }
    fs::path directory, map;
};

// The saves of a held chord differ only in their frame counter.
bool sameWorldButFrames(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // The bytes before the counter and those after its four are compared apart. The size checks
    // come first because they keep both comparisons inside the buffers and the last length, size -
    // frames - 4, from wrapping below zero.
    const size_t frames = static_cast<size_t>(worldBlockOffset(blockFrameCounter));
    return a.size() == b.size() && a.size() > frames + 4 && std::memcmp(a.data(), b.data(), frames) == 0 &&
           std::memcmp(a.data() + frames + 4, b.data() + frames + 4, a.size() - frames - 4) == 0;
}
}  // namespace

TEST_F(SaveSafety, ASaveKilledAtAnyMomentLeavesAWholeOldOrNewWorld) {
    // A whole save stands in the slot before the first child starts, so even a kill before any
    // write must find a complete world there.
    saveSlot(1);
    const std::vector<uint8_t> first = readFile(slot(1));
    ASSERT_EQ(first.size(), static_cast<size_t>(worldFileSize));
    std::mt19937 random(11);
    int killedMidway = 0;
    for (int round = 0; round < 25; ++round) {
        // The child works on its own copy of the game's memory, so its advancing counter does not
        // reach the parent, and each round starts from the same world.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The chord held: a save every frame, each with a later counter.
            headlessSetKey(vkControl, true);
            headlessSetKey('S', true);
            headlessSetKey('1', true);
            // The loop has no way out: the child can end only by a signal and so cannot run on
            // into the parent's part of the test.
            for (;;) {
                beginFrame();
                handleViewAndFileKeys();
            }
        }
        // The delay is 0 to 399999 microseconds, so the kill can fall before a save, within one or
        // between two. The generator's seed is fixed, but where the kill lands still depends on
        // the machine's speed.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 400000));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting until the child is gone means that nobody is still writing when the slot is
        // read.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::vector<uint8_t> held = readFile(slot(1));
        ASSERT_EQ(held.size(), static_cast<size_t>(worldFileSize)) << "round " << round;
        ASSERT_TRUE(sameWorldButFrames(held, first)) << "round " << round;
        // At most the one temporary file of the slot, never more.
        const std::vector<std::string> names = namesIn(map);
        // The bound holds across rounds too: 25 kills must not pile up 25 leftovers. As the names
        // are sorted, "1.map" comes before "1.map.partial".
        ASSERT_LE(names.size(), 2u);
        if (names.size() == 2) {
            EXPECT_EQ(names[1], "1.map.partial");
            ++killedMidway;
        }
    }
    // The next save clears what the killed one left.
    saveSlot(1);
    EXPECT_EQ(namesIn(map), std::vector<std::string>{"1.map"});
    EXPECT_EQ(checkWorldImage(readFile(slot(1))), "");
    // The count is printed and not checked, because it depends on timing.
    std::printf("killed in the middle of a save %d times of 25\n", killedMidway);
}

TEST_F(SaveSafety, LeftoversOfEarlierSavesGoAtTheNextSave) {
    // Both forms of leftover are planted for slot 2, the bare ending and the one with a number
    // after it, and one for slot 3 to show that the clearing stops at the slot being saved.
    for (const char* name : {"2.map.partial", "2.map.partial1", "2.map.partial17", "3.map.partial"})
        std::ofstream(map / name) << "half a world";
    saveSlot(2);
    // Only slot 2's leftovers are its own to clear.
    EXPECT_EQ(namesIn(map), (std::vector<std::string>{"2.map", "3.map.partial"}));
}

TEST_F(SaveSafety, AFullDiskSaysSaveFailedAndKeepsTheOldSlot) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    // The mount covers the map folder until the umount below, so the slot, its listing and the
    // error all come from the small disk.
    if (mount("tmpfs", map.c_str(), "tmpfs", 0, "size=40m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    saveSlot(1);  // 29 MB of 40 fit once, not twice
    const std::vector<uint8_t> first = readFile(slot(1));
    ASSERT_EQ(first.size(), static_cast<size_t>(worldFileSize));
    // The world now differs from the one on disk. Had the second save got through, the slot would
    // no longer equal the first one's bytes.
    ++game.frameCounter;
    headlessClearEvents();
    saveSlot(1);
    const std::string said = eventLine(0);
    std::vector<int> pauses;
    for (const HeadlessEvent& event : headlessEvents())
        if (event.kind == HeadlessEvent::pause) pauses.push_back(event.milliseconds);
    // The folder and the slot are read before the umount, since the mounted files are out of reach
    // after it.
    const std::vector<std::string> names = namesIn(map);
    const std::vector<uint8_t> kept = readFile(slot(1));
    umount(map.c_str());
    EXPECT_EQ(said, "Save failed: slot 1: No space left on device");
    // The terrain step's pause, then the failure's: no pause of a finished save.
    EXPECT_EQ(pauses, (std::vector<int>{1000, 1000}));
    EXPECT_TRUE(kept == first);
    EXPECT_EQ(names, std::vector<std::string>{"1.map"});
}

TEST_F(SaveSafety, AReadOnlyFolderSaysSaveFailed) {
    // Root writes through permissions; a read-only mount stops even root.
    if (geteuid() != 0) GTEST_SKIP() << "mounting a read-only tmpfs needs root";
    if (mount("tmpfs", map.c_str(), "tmpfs", MS_RDONLY, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    // The folder is empty and cannot be written to, so this save fails without an older slot to
    // fall back on.
    saveSlot(3);
    const std::string said = eventLine(0);
    umount(map.c_str());
    EXPECT_EQ(said, "Save failed: slot 3: Read-only file system");
}

TEST_F(SaveSafety, AFileSizeLimitFailsTheSaveInsteadOfEndingTheGame) {
    saveSlot(5);
    const std::vector<uint8_t> first = readFile(slot(5));
    // The limit is set in a child because a lowered hard limit cannot be raised again without
    // privilege, and it would hold for all later tests in this process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default, writing past the limit ends the process with SIGXFSZ. With the signal
        // ignored the write fails with an error instead, which the save can report.
        ignoreFileSizeSignal();
        // 1 << 20 is 1048576 bytes, far less than a world, so the limit is met in the middle of
        // the file.
        const rlimit limit{1 << 20, 1 << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        saveSlot(5);
        // The message is in the child's memory, so the exit code carries the verdict: 0 for the
        // expected text, 3 for another. _exit also skips the fixture's teardown, which would
        // delete the folder the parent is about to check.
        _exit(std::strcmp(eventLine(0), "Save failed: slot 5: File too large") == 0 ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(readFile(slot(5)) == first);
    EXPECT_EQ(namesIn(map), std::vector<std::string>{"5.map"});
}

TEST_F(SaveSafety, APipeInASlotsPlaceIsNotWaitedFor) {
    // Opening a pipe to read normally blocks until someone opens it to write, and here nobody
    // does.
    ASSERT_EQ(mkfifo(slot(6).c_str(), 0644), 0);
    const uint32_t frames = game.frameCounter;
    const auto before = std::chrono::steady_clock::now();
    loadSlot(6);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    // A load replaces the frame counter, so an unchanged one shows that nothing was taken from the
    // pipe.
    EXPECT_EQ(game.frameCounter, frames);
    // Saving over it replaces the pipe with a world.
    saveSlot(6);
    EXPECT_TRUE(fs::is_regular_file(slot(6)));
    EXPECT_EQ(checkWorldImage(readFile(slot(6))), "");
}

TEST_F(SaveSafety, AFolderUnderTheTemporaryNameNeverBlocksTheSlot) {
    // An empty one goes.
    fs::create_directory(map / "1.map.partial");
    saveSlot(1);
    EXPECT_EQ(namesIn(map), std::vector<std::string>{"1.map"});
    // One with something in it is left as it is, and said so; the save goes
    // beside it, this time and the next.
    fs::create_directories(map / "2.map.partial/kept");
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        clearEventLog();
        saveSlot(2);
        EXPECT_STREQ(eventLine(0), "Slot 2: '2.map.partial' is a folder, not a file; left alone");
        EXPECT_EQ(checkWorldImage(readFile(slot(2))), "");
        EXPECT_TRUE(fs::is_directory(map / "2.map.partial/kept"));
        // The save beside the folder leaves no file of its own behind, in either round.
        EXPECT_EQ(namesIn(map), (std::vector<std::string>{"1.map", "2.map", "2.map.partial"}));
    }
}

TEST_F(SaveSafety, ALoadOfWhatIsNoReadableFileSaysSoAndChangesNothing) {
    fs::create_directory(slot(1));
    ASSERT_EQ(mkfifo(slot(2).c_str(), 0644), 0);
    // A read of /dev/zero succeeds and has no end, so this slot must be refused for what it is,
    // not for a failed read.
    fs::create_symlink("/dev/zero", slot(3));
    saveSlot(4);
    fs::permissions(slot(4), fs::perms::none);
    std::vector<int> slots = {1, 2, 3};
    // Root reads a file whatever its permissions say.
    if (geteuid() != 0) slots.push_back(4);
    const uint64_t before = worldHash();
    for (int n : slots) {
        SCOPED_TRACE(n);
        clearEventLog();
        headlessClearEvents();
        loadSlot(n);
        EXPECT_EQ(std::string(eventLine(0)), "Slot " + std::to_string(n) + " cannot be loaded: not a file that can be read");
        // Tried like any slot, then the failure's own pause.
        int pauses = 0;
        for (const HeadlessEvent& event : headlessEvents()) pauses += event.kind == HeadlessEvent::pause;
        // Two pauses belong to the two loading steps and the third to the failure message.
        EXPECT_EQ(pauses, 3);
        EXPECT_EQ(worldHash(), before);
    }
    fs::permissions(slot(4), fs::perms::owner_all);
}
