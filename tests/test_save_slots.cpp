// The nine save slots and the Ctrl+S / Ctrl+L chords, in a scratch data
// directory of their own so that no player's saves are touched.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/event_log.h"
#include "base/frame_buffers.h"
#include "base/random.h"
#include "core/blocks.h"
#include "core/main_loop.h"
#include "file_support.h"
#include "core/save_commands.h"
#include "persist/save_slots.h"
#include "persist/world_file.h"
#include "render/game_window.h"
#include "render/text.h"
#include "scratch_directory.h"
#include "test_support.h"
#include "world/generator.h"

namespace {
namespace fs = std::filesystem;

constexpr size_t frameBytes = static_cast<size_t>(screenWidth) * screenHeight * 3;
// The counter takes bytes 30279443 to 30279446 of a file of 30279451 bytes, so four more bytes
// follow it.
constexpr size_t frameCounterOffset = 30279443;

// Everything a load may replace, and the spare entries it must not touch.
std::vector<uint8_t> worldBytes() {
    // The blocks are joined in the order they are handed out, terrain first. Tests rely on that
    // when they use a terrain cell's number as an index into this copy.
    std::vector<uint8_t> all;
    for (const std::vector<uint8_t>& block : savedBlocksInMemory()) all.insert(all.end(), block.begin(), block.end());
    return all;
}

// The order is that of a save followed by a load. An index here is also the index of the message's
// pixels in the fixture's inks.
const char* const progressMessages[] = {"Saving dungeon maps", "Saving variables", "Loading dungeon maps",
                                        "Loading variables"};

// The pixels a message covers when drawn large at (20, 100).
std::vector<size_t> inkOf(const char* message) {
    // The buffer is black before the drawing, so a pixel with any red in it belongs to the yellow
    // text. It is blacked again at the end, so that one message's pixels don't count towards the
    // next.
    std::memset(frameBuffer, 0, frameBytes);
    formatText("%s", message);
    drawTextLarge(20, 100, 255, 255, 0);
    std::vector<size_t> ink;
    for (size_t pixel = 0; pixel < frameBytes / 3; ++pixel)
        if (frameBuffer[pixel * 3] != 0) ink.push_back(pixel);
    std::memset(frameBuffer, 0, frameBytes);
    return ink;
}

// Exact colour is asked for, the same 255, 255, 0 that inkOf draws with.
bool isYellow(const uint8_t* rgb, size_t pixel) {
    return rgb[pixel * 3] == 255 && rgb[pixel * 3 + 1] == 255 && rgb[pixel * 3 + 2] == 0;
}

// One presented frame: the progress message whose ink it shows in yellow,
// how many pauses came before it, and whether it is that text on plain grey.
struct Shown {
    // Empty when none of the four progress messages is recognised, as on a frame with a failure
    // text, and "?" when more than one fits.
    std::string message;
    size_t pausesBefore;
    bool plainGrey;
};

// Turns what the player would see into data. SetUp learns which pixels each progress message
// covers; from then on every presented frame goes through recognise into `shown`, with the number
// of pauses before it. Tests read `shown` and pauses() together to check the order of messages and
// waits, and clear both before the step they measure.
class SaveSlots : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The messages are drawn before the callback is set, so these drawings cannot end up in
        // `shown`.
        for (const char* message : progressMessages) inks.push_back(inkOf(message));
        directory = freshScratchDirectory("orv-save-slots");
        fs::create_directories(directory / "map");
        // The pictures came from the build directory at start-up; the saves go here.
        setGameDataDirectory(directory.string());
        headlessOnPresent([this](int, const uint8_t* rgb) { shown.push_back(recognise(rgb)); });
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture, so it is dropped before the fixture goes
        // away.
        headlessOnPresent(nullptr);
        fs::remove_all(directory);
        WorldTest::TearDown();
    }
    // A message counts as shown when all its pixels are yellow, whatever the rest of the frame
    // holds. The second pass then asks that every other pixel be the grey 100, 100, 100, so
    // plainGrey stays false for a frame without a message.
    Shown recognise(const uint8_t* rgb) const {
        // The pauses are counted from the last headlessClearEvents, at the moment the frame is
        // presented.
        Shown result{"", pauses().size(), false};
        for (size_t m = 0; m < inks.size(); ++m) {
            if (!std::all_of(inks[m].begin(), inks[m].end(), [&](size_t p) { return isYellow(rgb, p); })) continue;
            result.message = result.message.empty() ? progressMessages[m] : "?";
            std::vector<bool> inked(frameBytes / 3);
            for (size_t p : inks[m]) inked[p] = true;
            result.plainGrey = true;
            for (size_t p = 0; p < frameBytes / 3; ++p)
                if (!inked[p] && !(rgb[p * 3] == 100 && rgb[p * 3 + 1] == 100 && rgb[p * 3 + 2] == 100))
                    result.plainGrey = false;
        }
        return result;
    }
    std::vector<std::string> messagesShown() const {
        std::vector<std::string> found;
        for (const Shown& s : shown) found.push_back(s.message);
        return found;
    }
    fs::path slotFile(int slot) const { return directory / "map" / (std::to_string(slot) + ".map"); }
    size_t filesInMap() const {
        // Counts folders as well as files, which matters where a test puts a folder in a slot's
        // place.
        return static_cast<size_t>(std::distance(fs::directory_iterator(directory / "map"), fs::directory_iterator()));
    }
    // A generated world with something in every table and party member 0 on it.
    void makeWorld() {
        // The fixed seed makes the generated world the same in each run.
        seedRandom(21);
        generateDungeons(worldDungeons);
        openWallGaps();
        units[0].active = 1;
        units[0].kind = 1;
        units[0].maxHp = 40;
        // The load chord tests rely on this place: with member 0 at 30, 40 on level 2, the centred
        // view starts at 20, 33, ten cells to the left and seven up.
        units[0].x = 30;
        units[0].y = 40;
        units[0].level = 2;
        units[0].hp = 33;
        // The last unit, and the last item below, are filled so that a table saved short of its
        // end would show up as a difference.
        units[unitCapacity - 1].hp = 7;
        structures[3].inUse = 1;
        structures[3].structureKind = castleKind;
        items[itemCapacity - 1].picture = 555;
        game.handFull = 1;
        // A value with four different bytes, so that a counter restored in part or in the wrong
        // byte order would not match.
        game.frameCounter = 123456789u;
        game.worldSeed = 200;
        game.inGame = 1;
        settings.menuSelection = 0;
    }
    // A different world to load over (its last cell, never saved, as it was).
    void changeWorld() {
        // A save leaves this cell out, so a load cannot bring it back. It is carried over the
        // reset by hand; otherwise a comparison of the whole world after a load could fail on this
        // one byte.
        const size_t lastCell = static_cast<size_t>(levelCount) * cellsPerLevel - 1;
        const uint8_t kept = terrain[lastCell];
        resetWorld();
        std::memset(terrain, 7, lastCell);
        terrain[lastCell] = kept;
        game.handFull = 0;
        game.frameCounter = 5;
        game.worldSeed = 3;
    }
    // Runs the keys once with only `keys` held.
    static void press(const std::vector<int>& keys) { withKeysHeld(keys, handleViewAndFileKeys); }

    std::vector<std::vector<size_t>> inks;
    std::vector<Shown> shown;
    fs::path directory;
};
}  // namespace

TEST_F(SaveSlots, TerrainIsCutIntoChunksThatLeaveOutTheLastCell) {
    struct Case {
        int64_t cells;
        std::vector<int64_t> lengths;
    };
    // A chunk is at most 1000000 cells and the last cell of all is dropped. The game's own 40960
    // cells make one chunk of 40959; 2000000 make a full one and one of 999999; with 1000001 the
    // second chunk would hold just the dropped cell, so its length is 0.
    const Case cases[] = {
        {static_cast<int64_t>(levelCount) * cellsPerLevel, {40959}},
        {2000000, {1000000, 999999}},
        {1000001, {1000000, 0}},
        {1000000, {999999}},
    };
    for (const Case& c : cases) {
        std::vector<int64_t> lengths;
        for (int64_t first = 0; first < c.cells; first += saveChunkSize) lengths.push_back(terrainChunkLength(first, c.cells));
        EXPECT_EQ(lengths, c.lengths) << c.cells << " cells";
    }
    EXPECT_EQ(slotFilePath(3), directory.string() + "/map/3.map");
}

TEST_F(SaveSlots, SaveWritesTheWholeWorldWithItsTwoMessagesAndPauses) {
    makeWorld();
    saveSlot(3);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(messagesShown(), (std::vector<std::string>{"Saving dungeon maps", "Saving variables"}));
    EXPECT_EQ(shown[0].pausesBefore, 0u);
    // Each message is presented before its own pause: none has passed at the first frame and one
    // at the second, and the last pause follows the second message.
    EXPECT_EQ(shown[1].pausesBefore, 1u);
    EXPECT_EQ(pauses(), (std::vector<int>{1000, 1000}));
    // The same bytes as the world file of these tables, and nothing else left in map/.
    const std::vector<uint8_t> slot = fileBytes(slotFile(3));
    EXPECT_EQ(slot.size(), 30279451u);
    std::string error;
    // The reference goes beside map/ and not into it, so that the count of files below sees the
    // slot alone.
    ASSERT_TRUE(writeWorldFile((directory / "reference.map").string(), error)) << error;
    EXPECT_TRUE(slot == fileBytes(directory / "reference.map"));
    EXPECT_EQ(filesInMap(), 1u);
}

TEST_F(SaveSlots, WithoutAGameTheMessagesStandOnPlainGrey) {
    saveSlot(2);
    loadSlot(2);
    // Two frames of the save and two of the load, collected without clearing in between, so they
    // follow the order of progressMessages.
    ASSERT_EQ(shown.size(), 4u);
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].message, progressMessages[i]);
        EXPECT_TRUE(shown[i].plainGrey) << progressMessages[i];
    }
}

TEST_F(SaveSlots, LoadRestoresTheSavedWorldButNotTheViewSelectionOrLastCell) {
    makeWorld();
    saveSlot(7);
    const std::vector<uint8_t> saved = worldBytes();
    changeWorld();
    // The view and the selected unit get values of their own after the save. They are not part of
    // a saved world, so the load must leave them as they are here.
    game.viewX = 11;
    game.viewY = 12;
    game.viewLevel = 5;
    game.selectedUnit = 4;
    const size_t lastCell = static_cast<size_t>(levelCount) * cellsPerLevel - 1;
    // Set after the save and unlike its neighbours' 7, so that a load that wrote to this cell
    // would be noticed.
    terrain[lastCell] = 99;
    shown.clear();
    headlessClearEvents();

    loadSlot(7);
    EXPECT_EQ(messagesShown(), (std::vector<std::string>{"Loading dungeon maps", "Loading variables"}));
    EXPECT_EQ(shown[1].pausesBefore, 1u);
    EXPECT_EQ(pauses(), (std::vector<int>{1000, 1000}));
    std::vector<uint8_t> loaded = worldBytes();
    EXPECT_EQ(loaded[lastCell], 99);
    // Once the cell is known to have kept its 99, the saved value is put in its place, so that one
    // comparison can cover all the other bytes.
    loaded[lastCell] = saved[lastCell];
    EXPECT_TRUE(loaded == saved);
    EXPECT_EQ(game.handFull, 1);
    EXPECT_EQ(game.frameCounter, 123456789u);
    EXPECT_EQ(game.worldSeed, 200);
    EXPECT_EQ(game.viewX, 11);
    EXPECT_EQ(game.viewY, 12);
    EXPECT_EQ(game.viewLevel, 5);
    EXPECT_EQ(game.selectedUnit, 4);
    EXPECT_EQ(game.inGame, 1);
}

TEST_F(SaveSlots, LoadOfAnythingButAWholeWorldChangesNothingYetShowsItTried) {
    makeWorld();
    saveSlot(1);
    const std::vector<uint8_t> image = fileBytes(slotFile(1));
    struct Case {
        int slot;
        int64_t length;  // -1: no file
    };
    // No file, an empty one, one byte too few, one too many, and the 40959 bytes of the terrain
    // with nothing after them.
    const Case cases[] = {{2, -1}, {3, 0}, {4, worldFileSize - 1}, {5, worldFileSize + 1}, {6, 40959}};
    for (const Case& c : cases) {
        if (c.length < 0) continue;
        // Each file starts as a true copy of the saved world, so its length is what is wrong with
        // it. The long one is the whole world with a single 0xAB after it.
        std::vector<uint8_t> bytes(static_cast<size_t>(c.length), 0xAB);
        std::copy_n(image.begin(), std::min(bytes.size(), image.size()), bytes.begin());
        writeFileBytes(slotFile(c.slot), bytes);
    }
    changeWorld();
    const std::vector<uint8_t> before = worldBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        shown.clear();
        headlessClearEvents();
        loadSlot(c.slot);
        // A file that is there and is no world is named, after the two steps.
        const bool named = c.length > 0;
        // The third frame carries the failure text, which is none of the four progress messages
        // and is therefore recognised as "".
        EXPECT_EQ(messagesShown(), named ? (std::vector<std::string>{"Loading dungeon maps", "Loading variables", ""})
                                         : (std::vector<std::string>{"Loading dungeon maps", "Loading variables"}));
        EXPECT_EQ(pauses(), named ? (std::vector<int>{1000, 1000, 1000}) : (std::vector<int>{1000, 1000}));
        if (named) {
            // Searching backwards from position 0 finds the text only at the very start, so this
            // checks the beginning of the line and leaves the reason after the colon open.
            EXPECT_EQ(std::string(eventLine(0)).rfind("Slot " + std::to_string(c.slot) + " cannot be loaded: ", 0), 0u)
                << eventLine(0);
        }
        EXPECT_TRUE(worldBytes() == before);
        // Trying to load a slot must not create its file.
        if (c.length < 0) {
            EXPECT_FALSE(fs::exists(slotFile(c.slot)));
        }
    }
}

TEST_F(SaveSlots, WithoutTheMapDirectoryASaveSaysItFailedAndALoadDoesNothing) {
    makeWorld();
    fs::remove_all(directory / "map");
    const std::vector<uint8_t> before = worldBytes();
    saveSlot(1);
    // The save fails before its first step, so the one frame is the failure's own and no progress
    // message comes before it.
    EXPECT_EQ(messagesShown(), std::vector<std::string>{""});
    EXPECT_EQ(pauses(), std::vector<int>{1000});
    EXPECT_STREQ(eventLine(0), "Save failed: slot 1: No such file or directory");
    shown.clear();
    headlessClearEvents();
    loadSlot(1);
    // Without the folder not even the two steps are shown, unlike a missing file in a folder that
    // exists.
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(pauses().empty());
    EXPECT_TRUE(worldBytes() == before);
    EXPECT_FALSE(fs::exists(directory / "map"));
}

TEST_F(SaveSlots, ASaveThatCannotBePutInPlaceSaysSoAndLeavesNoPartFileBehind) {
    makeWorld();
    // The folder has the slot's final name, so the world can be written out in full and the save
    // fails at the last step, putting it in place.
    fs::create_directory(slotFile(6));  // in the way of the finished file
    saveSlot(6);
    EXPECT_EQ(messagesShown(), (std::vector<std::string>{"Saving dungeon maps", "Saving variables", ""}));
    // The failure's pause stands where a finished save would have its second one, so there are two
    // pauses and not three.
    EXPECT_EQ(pauses(), (std::vector<int>{1000, 1000}));
    EXPECT_STREQ(eventLine(0), "Save failed: slot 6: Is a directory");
    EXPECT_TRUE(fs::is_directory(slotFile(6)));
    EXPECT_EQ(filesInMap(), 1u);
}

TEST_F(SaveSlots, SaveChordWithTwoDigitsSavesBothInOrderThenPausesOnce) {
    makeWorld();
    std::vector<std::pair<bool, bool>> slotsThereAtEachFrame;
    // This takes the place of the fixture's callback, so it has to fill `shown` itself. It also
    // notes which of slots 1 and 2 exist as each frame appears.
    headlessOnPresent([&](int, const uint8_t* rgb) {
        shown.push_back(recognise(rgb));
        slotsThereAtEachFrame.push_back({fs::exists(slotFile(1)), fs::exists(slotFile(2))});
    });
    // The digits are given as 2, 1 but saved in rising order: slot 1's file is there by the third
    // frame, when slot 2's save has just begun.
    press({vkControl, 'S', '2', '1'});
    EXPECT_EQ(slotsThereAtEachFrame, (std::vector<std::pair<bool, bool>>{
                                         {false, false}, {false, false}, {true, false}, {true, false}}));
    EXPECT_EQ(messagesShown(), (std::vector<std::string>{"Saving dungeon maps", "Saving variables",
                                                         "Saving dungeon maps", "Saving variables"}));
    // Two pauses for each of the two saves, then one for the chord itself.
    EXPECT_EQ(pauses(), (std::vector<int>{1000, 1000, 1000, 1000, 1000}));
    EXPECT_TRUE(fileBytes(slotFile(1)) == fileBytes(slotFile(2)));
}

TEST_F(SaveSlots, LoadChordRestoresTheSlotAndCentresOnTheFirstMember) {
    makeWorld();
    saveSlot(4);
    const std::vector<uint8_t> saved = worldBytes();
    changeWorld();
    // A view far from member 0, so that the centring has something to change.
    game.viewX = 0;
    game.viewY = 0;
    game.viewLevel = 7;
    headlessClearEvents();
    press({vkControl, 'L', '4'});
    EXPECT_TRUE(worldBytes() == saved);
    // Member 0 stands at 30, 40 on level 2, which gives 30 - 10 = 20 and 40 - 7 = 33.
    EXPECT_EQ(game.viewX, 20);
    EXPECT_EQ(game.viewY, 33);
    EXPECT_EQ(game.viewLevel, 2);
    // The load's two pauses and the chord's one.
    EXPECT_EQ(pauses(), (std::vector<int>{1000, 1000, 1000}));
}

TEST_F(SaveSlots, LoadChordWithoutADigitOnlyWaitsButATriedSlotStillCentres) {
    makeWorld();
    game.viewX = 3;
    game.viewY = 4;
    game.viewLevel = 6;
    const std::vector<uint8_t> before = worldBytes();
    press({vkControl, 'L'});
    EXPECT_TRUE(worldBytes() == before);
    EXPECT_EQ(game.viewX, 3);
    EXPECT_EQ(game.viewLevel, 6);
    EXPECT_TRUE(shown.empty());
    // The chord's own pause comes even when no digit says which slot is meant.
    EXPECT_EQ(pauses(), std::vector<int>{1000});
    // Slot 9 holds nothing: the world stays, the view goes to member 0.
    press({vkControl, 'L', '9'});
    EXPECT_TRUE(worldBytes() == before);
    EXPECT_EQ(game.viewX, 20);
    EXPECT_EQ(game.viewY, 33);
    EXPECT_EQ(game.viewLevel, 2);
    EXPECT_FALSE(fs::exists(slotFile(9)));
}

TEST_F(SaveSlots, ChordsNeedControlTheirLetterAndARunningGame) {
    makeWorld();
    // An empty file shows both mistakes: a save would make it grow, and an attempted load would
    // present its two steps.
    writeFileBytes(slotFile(3), {});
    // Each of these lacks one part: Control, the letter, and Control again for loading. The two
    // presses after them are complete chords but have no running game.
    const std::vector<std::vector<int>> notChords = {{'S', '3'}, {vkControl, '3'}, {'L', '3'}};
    for (const auto& keys : notChords) press(keys);
    game.inGame = 0;
    press({vkControl, 'S', '3'});
    press({vkControl, 'L', '3'});
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(pauses().empty());
    EXPECT_EQ(fs::file_size(slotFile(3)), 0u);
}

// The whole program: a new game from the title menu, then Ctrl+S+3 held for
// two frames saves twice, and the second save is one frame later.
TEST(SaveSlotsLoop, HoldingTheSaveChordSavesOncePerFrame) {
    // Static because the hook below is a lambda without captures, which can still reach a static
    // variable but not a local one.
    static fs::path directory;
    directory = fs::temp_directory_path() / ("orv-save-slots-loop-" + std::to_string(getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory / "map");
    const fs::path slot = directory / "map" / "3.map";
    headlessReset();
    usePlatform(&headlessPlatform);
    // The program starts with the build directory as its data directory, where the pictures are.
    // The hook then turns to the scratch folder, so that the saves land there.
    setGameDataDirectory(ORV_BUILD_DIR);
    restoreInitialSettings();
    resetGameState();
    setGameHooks([] { setGameDataDirectory(directory.string()); }, nullptr);
    std::vector<ScriptLine> script;
    std::string error;
    // Control, S and 3 go down at turn 5 and up at turn 7, so the chord is held for turns 5 and 6.
    // The limit of 8 turns ends the program soon after.
    ASSERT_TRUE(parseInputScript("1 down Return\n2 up Return\n5 down Control S 3\n7 up Control S 3\n", script, error))
        << error;
    headlessSetScript(std::move(script));
    headlessSetTurnLimit(8);
    std::vector<uint8_t> firstSave;
    std::vector<int> presentedTurns;
    headlessOnPresent([&](int turn, const uint8_t*) {
        // The first frame of turn 6 comes before the second save has replaced the file, so the
        // slot still holds turn 5's world. Once that is copied, the check for an empty buffer
        // keeps later frames from overwriting it.
        if (turn == 6 && firstSave.empty()) firstSave = fileBytes(slot);
        presentedTurns.push_back(turn);
    });
    gameMain();
    // The callback refers to locals of this test and must not outlive them.
    headlessOnPresent(nullptr);
    setGameHooks(nullptr, nullptr);
    const std::vector<uint8_t> secondSave = fileBytes(slot);
    fs::remove_all(directory);

    // Turns 5 and 6 appear three times each: the two messages of the save and the turn's ordinary
    // frame.
    EXPECT_EQ(presentedTurns, (std::vector<int>{1, 2, 3, 4, 5, 5, 5, 6, 6, 6, 7, 8}));
    ASSERT_EQ(firstSave.size(), 30279451u);
    ASSERT_EQ(secondSave.size(), 30279451u);
    uint32_t firstFrame = 0, secondFrame = 0;
    // The offset is odd, so the counter is copied out byte by byte instead of being read through a
    // pointer that would not be aligned.
    std::memcpy(&firstFrame, firstSave.data() + frameCounterOffset, 4);
    std::memcpy(&secondFrame, secondSave.data() + frameCounterOffset, 4);
    EXPECT_EQ(secondFrame, firstFrame + 1);
    int secondsPaused = 0;
    for (const HeadlessEvent& event : headlessEvents())
        if (event.kind == HeadlessEvent::pause && (event.turn == 5 || event.turn == 6)) secondsPaused += event.milliseconds;
    // Each of the two turns pauses three times for 1000 ms, twice in the save and once for the
    // chord: 2 * 3 * 1000.
    EXPECT_EQ(secondsPaused, 6000);
}
