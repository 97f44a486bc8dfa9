// The flight recorder and the replay: a recorded headless session plays back
// to the same world, a changed input is caught at the first hash after it, a
// cut or damaged file replays as far as its whole blocks reach, and loads come
// back from the recorded bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string_view>
#include <sstream>

#include "base/config.h"
#include "base/game_state.h"
#include "base/world.h"
#include "base/world_hash.h"
#include "core/main_loop.h"
#include "core/overlays.h"
#include "persist/world_file.h"
#include "platform/headless/headless.h"
#include "platform/record/recorder.h"
#include "platform/record/recording.h"
#include "platform/record/replay.h"
#include "platform/record/world_watch.h"
#include "tests/scratch_directory.h"
#include "tools/headless_start.h"
#include "tests/tool_runner.h"

namespace {
namespace fs = std::filesystem;

// What a run ended in.
struct Ending {
    uint64_t hash = 0;
    uint32_t frameCounter = 0;
    int32_t inGame = 0;
};
Ending ending;
std::string endingWorldPath;  // when set, the world is also written there
void keepEnding() {
    ending = {worldHash(), game.frameCounter, game.inGame};
    std::string error;
    if (!endingWorldPath.empty()) {
        EXPECT_TRUE(writeWorldFile(endingWorldPath, error)) << error;
    }
}

void freshProgram(const fs::path& saves) {
    // The panels closed, whether or not the overlays are drawn at all.
    const bool overlaysDrawn = overlays.enabled;
    overlays = Overlays{};
    overlays.enabled = overlaysDrawn;
    headlessReset();
    restoreInitialSettings();
    resetGameState();
    setGameDataDirectory(ORV_BUILD_DIR);
    fs::create_directories(saves / "map");
    setSaveDirectory((saves / "map").string());
    setGameHooks(nullptr, keepEnding);
}

std::vector<ScriptLine> parsed(const std::string& text) {
    std::vector<ScriptLine> lines;
    std::string error;
    EXPECT_TRUE(parseInputScript(text, lines, error)) << error;
    return lines;
}

constexpr int64_t sessionClock = 1766380007;

// The program over the headless backend for `turns` turns, recorded to `file`.
Ending recordRun(const std::string& script, int turns, const fs::path& file, const fs::path& saves) {
    freshProgram(saves);
    headlessSetScript(parsed(script));
    headlessSetTurnLimit(turns);
    headlessSetCalendar(sessionClock);
    RecorderSettings recorder;
    recorder.path = file.string();
    recorder.flushByClock = false;
    std::string error;
    const Platform* platform = startRecording(headlessPlatform, recorder, error);
    EXPECT_NE(platform, nullptr) << error;
    usePlatform(platform);
    gameMain();
    EXPECT_TRUE(stopRecording());
    usePlatform(&headlessPlatform);
    setGameHooks(nullptr, nullptr);
    return ending;
}

Ending plainRun(const std::string& script, int turns, const fs::path& saves) {
    freshProgram(saves);
    headlessSetScript(parsed(script));
    headlessSetTurnLimit(turns);
    headlessSetCalendar(sessionClock);
    usePlatform(&headlessPlatform);
    gameMain();
    setGameHooks(nullptr, nullptr);
    return ending;
}

// Every frame a replay shows, by the replayed turn and its place among the
// turn's frames (a save shows its messages within a turn): a turn shown
// again after a jump back must look as it did.
struct ShownFrames {
    std::map<std::pair<int32_t, int>, uint64_t> frames;
    std::map<int32_t, int> perTurn;  // frames shown in one pass
    int32_t shown = 0;
    std::vector<int32_t> differing;
    int32_t lastTurn = -1;
    int inTurn = 0;
};
void watchFrames(ShownFrames& seen) {
    headlessOnPresent([&seen](int, const uint8_t* rgb) {
        const int32_t turn = replayedTurn();
        seen.inTurn = turn == seen.lastTurn ? seen.inTurn + 1 : 0;
        seen.lastTurn = turn;
        const uint64_t hash = std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(rgb), size_t{screenWidth} * screenHeight * 3));
        auto [at, added] = seen.frames.emplace(std::pair{turn, seen.inTurn}, hash);
        if (!added && at->second != hash) seen.differing.push_back(turn);
        if (added) ++seen.perTurn[turn];
        ++seen.shown;
    });
}

ReplayOutcome replayRun(const Recording& recording, const fs::path& saves, int lastTurn = 0,
                        const std::vector<PlannedSeek>& seeks = {}, ShownFrames* seen = nullptr,
                        int32_t firstShownTurn = 0) {
    freshProgram(saves);
    if (seen) watchFrames(*seen);
    ReplaySettings settings;
    settings.lastTurn = lastTurn;
    settings.seeks = seeks;
    settings.firstShownTurn = firstShownTurn;
    usePlatform(startReplay(headlessPlatform, recording, settings));
    gameMain();
    const ReplayOutcome outcome = finishReplay();
    usePlatform(&headlessPlatform);
    setGameHooks(nullptr, nullptr);
    headlessOnPresent(nullptr);
    return outcome;
}

Recording readBack(const fs::path& file) {
    Recording recording;
    std::string error;
    EXPECT_TRUE(readRecording(file.string(), recording, error)) << error;
    return recording;
}

// Script lines sorted by turn, as scripts must be; lines of one turn keep their order.
std::string inTurnOrder(const std::string& lines) {
    std::vector<std::pair<int, std::string>> sorted;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) sorted.emplace_back(std::stoi(line), line);
    std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::string out;
    for (auto& [turn, line] : sorted) out += line + "\n";
    return out;
}

// A player's session: a new game, then orders with both buttons, the
// inventory, spells, the view keys; a save to slot 4 and, later, a load of it.
std::string playedSession(int turns) {
    std::mt19937 random(15);
    const char* keys[] = {"Up", "Down", "Left", "Right", "P", "R", "I", "C", "1", "2", "3", "5", "Space",
                          "MouseLeft", "MouseRight", "MouseMiddle", "KeypadPlus", "KeypadMinus", "Backspace", "0"};
    std::ostringstream script;
    script << "3 down Return\n6 up Return\n";
    for (int turn = 40; turn < turns;) {
        if (turn > 1500 && turn < 1600) turn = 1600;
        if (turn > 3000 && turn < 3100) turn = 3100;
        const char* key = keys[random() % std::size(keys)];
        const int held = 1 + static_cast<int>(random() % 11);
        script << turn << " pointer " << random() % 320 << " " << random() % 240 << "\n";
        script << turn << " down " << key << "\n" << turn + held << " up " << key << "\n";
        turn += held + 1 + static_cast<int>(random() % 30);
    }
    return inTurnOrder(script.str() + "1550 down 4 Control S\n1552 up 4 Control S\n" +
                       "3050 down 4 Control L\n3052 up 4 Control L\n");
}

class Recorder : public testing::Test {
protected:
    void SetUp() override { scratch = freshScratchDirectory("orv-recorder"); }
    void TearDown() override {
        setSaveDirectory("");
        endingWorldPath.clear();
        fs::remove_all(scratch);
    }
    fs::path scratch;
};
}  // namespace

TEST_F(Recorder, PlayedSessionReplaysToTheSameWorldWithoutTheSaveFiles) {
    const std::string script = playedSession(4500);
    endingWorldPath = (scratch / "plain.map").string();
    const Ending plain = plainRun(script, 4500, scratch / "plain-saves");
    ASSERT_TRUE(fs::exists(scratch / "plain-saves/map/4.map"));
    endingWorldPath = (scratch / "recorded.map").string();
    const Ending recorded = recordRun(script, 4500, scratch / "run.orvrec", scratch / "saves");
    // Recording changes nothing in the game.
    EXPECT_EQ(recorded.hash, plain.hash);
    EXPECT_EQ(fileBytes(scratch / "plain.map"), fileBytes(scratch / "recorded.map"));
    EXPECT_EQ(recorded.inGame, 1);

    const Recording recording = readBack(scratch / "run.orvrec");
    EXPECT_TRUE(recording.closed);
    EXPECT_EQ(recording.coveredTurn, 4500);
    // The chord is held over two turns: two loads.
    ASSERT_EQ(recording.reads.size(), 2u);
    for (const RecordedRead& read : recording.reads) {
        EXPECT_EQ(read.path, "map/4.map");
        EXPECT_EQ(read.size, static_cast<uint64_t>(worldFileSize));
        EXPECT_EQ(read.result, gameFileRead);
    }
    // The replay's saves go elsewhere, and its load finds no slot file there:
    // what it loads comes from the recording.
    endingWorldPath = (scratch / "replayed.map").string();
    const ReplayOutcome outcome = replayRun(recording, scratch / "replay-saves");
    EXPECT_EQ(outcome.mismatchAfter, -1);
    EXPECT_EQ(outcome.problem, "");
    EXPECT_EQ(outcome.turns, 4500);
    EXPECT_EQ(outcome.hashesChecked, 4500 / hashInterval);  // 149 between turns and the last one
    EXPECT_EQ(ending.hash, recorded.hash);
    EXPECT_EQ(fileBytes(scratch / "replayed.map"), fileBytes(scratch / "recorded.map"));

    // Written out as a script, with its slot file still there, the recording
    // runs to the same world.
    std::vector<std::string> notes;
    const std::string asScript = recordingAsScript(recording, notes);
    EXPECT_NE(asScript.find("1550 down"), std::string::npos);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_NE(notes[0].find("4.map"), std::string::npos);
    fs::copy(scratch / "saves/map/4.map", scratch / "script-saves/map/4.map",
             (fs::create_directories(scratch / "script-saves/map"), fs::copy_options::none));
    fs::permissions(scratch / "script-saves/map/4.map", fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_EQ(plainRun(asScript, 4500, scratch / "script-saves").hash, recorded.hash);
}

TEST_F(Recorder, OneFlippedKeyChangeFailsTheFirstHashAfterIt) {
    // Keypad + raises the view one level at turn 405; without it the view
    // stays where it was.
    const std::string script = "3 down Return\n6 up Return\n405 down KeypadPlus\n406 up KeypadPlus\n";
    recordRun(script, 600, scratch / "run.orvrec", scratch / "saves");
    Recording recording = readBack(scratch / "run.orvrec");
    EXPECT_EQ(replayRun(recording, scratch / "a").mismatchAfter, -1);
    int flipped = 0;
    for (RecordedEvent& event : recording.events)
        if (event.kind == RecordedEvent::key && event.code == vkKeypadPlus && event.value == 1) {
            EXPECT_EQ(event.place.turn, 405);
            event.value = 0;
            ++flipped;
        }
    ASSERT_EQ(flipped, 1);
    const ReplayOutcome outcome = replayRun(recording, scratch / "b");
    EXPECT_EQ(outcome.mismatchAfter, 420);
    // The view level is part of the game-state record, nothing else moved.
    EXPECT_EQ(describeMismatch(outcome), "after turn 420 the scalars differ");
    // The replay stops at the mismatch: the turn after the hash is the last.
    EXPECT_EQ(outcome.turns, 421);
    // The same through the file and orv-tool.
    std::string error;
    ASSERT_TRUE(writeRecording((scratch / "flipped.orvrec").string(), recording, error)) << error;
    const ToolRun run = runTool("replay " + (scratch / "flipped.orvrec").string(), scratch);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("after turn 420 the scalars differ"), std::string::npos) << run.err;
}

TEST_F(Recorder, CutOrDamagedFileReplaysUpToItsLastWholeBlock) {
    const std::string script = playedSession(1400);
    recordRun(script, 1400, scratch / "run.orvrec", scratch / "saves");
    const std::string bytes = fileText(scratch / "run.orvrec");
    // Block ends: the file's version is 8 bytes; a block is 9 bytes of head
    // and its length.
    std::vector<size_t> ends;
    for (size_t at = 8; at + 9 <= bytes.size();) {
        uint32_t length = 0;
        std::memcpy(&length, bytes.data() + at + 1, 4);
        at += 9 + length;
        ends.push_back(at);
    }
    ASSERT_EQ(ends.back(), bytes.size());
    ASSERT_GT(ends.size(), 20u);
    const size_t cuts[] = {ends[1] + 1, ends[5], ends[5] + 4, ends[11] + 11, ends[ends.size() / 2] - 1, bytes.size() - 1};
    for (const size_t cut : cuts) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        std::ofstream(scratch / "cut.orvrec", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(cut));
        const Recording recording = readBack(scratch / "cut.orvrec");
        EXPECT_FALSE(recording.closed);
        EXPECT_FALSE(recording.damaged);
        ASSERT_GT(recording.coveredTurn, 0);
        const ReplayOutcome outcome = replayRun(recording, scratch / "replay-saves");
        EXPECT_EQ(outcome.mismatchAfter, -1);
        EXPECT_EQ(outcome.turns, recording.coveredTurn);
        EXPECT_GT(outcome.hashesChecked, 0);
        // The world the cut replay ends in is the one the same input gives
        // after as many turns.
        const uint64_t replayed = ending.hash;
        EXPECT_EQ(plainRun(script, recording.coveredTurn, scratch / "plain-saves").hash, replayed);
    }
    // A damaged block is named, and what comes before it still replays.
    std::string damaged = bytes;
    damaged[ends[9] + 12] ^= 0x20;
    std::ofstream(scratch / "damaged.orvrec", std::ios::binary).write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
    const Recording recording = readBack(scratch / "damaged.orvrec");
    EXPECT_TRUE(recording.damaged);
    EXPECT_EQ(recording.problem, "block 11 (byte " + std::to_string(ends[9]) + ") is damaged: its checksum does not match");
    EXPECT_EQ(replayRun(recording, scratch / "replay-saves").turns, recording.coveredTurn);
    const ToolRun run = runTool("replay " + (scratch / "damaged.orvrec").string(), scratch);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("block 11"), std::string::npos) << run.err;
}

TEST_F(Recorder, RecordingFromALoadedSlotReplaysWithoutTheSlotFile) {
    // A world to start from, then a recorded run from it; the slot file is
    // gone when the recording is replayed.
    const fs::path start = scratch / "start.map", recorded = scratch / "recorded.map";
    const fs::path file = scratch / "run.orvrec", replayed = scratch / "replayed.map";
    ASSERT_EQ(runTool("new-game --seed 5 --clock 99 --out " + start.string(), scratch).status, 0);
    fs::create_directories(scratch / "input");
    std::ofstream(scratch / "input/script.txt") << "20 pointer 150 120\n20 down MouseLeft\n22 up MouseLeft\n"
                                                   "40 pointer 180 90\n40 down MouseRight\n41 up MouseRight\n";
    const ToolRun run = runTool("run --frames 700 --input " + (scratch / "input/script.txt").string() + " --load-world " +
                                    start.string() + " --save-world " + recorded.string() + " --record " + file.string(),
                                scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    fs::remove(start);
    const ToolRun replay = runTool("replay " + file.string() + " --save-world " + replayed.string(), scratch);
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_NE(replay.err.find("replayed 700 turns"), std::string::npos) << replay.err;
    EXPECT_EQ(fileBytes(replayed), fileBytes(recorded));
    // As a script it needs the file back, and says so.
    const ToolRun script = runTool("replay " + file.string() + " --script", scratch);
    EXPECT_EQ(script.status, 0);
    EXPECT_NE(script.err.find("--load-world"), std::string::npos) << script.err;
}

namespace {
struct PrunedFile {
    std::string name;
    size_t size;
    bool kept;
    int64_t headerStart = -1;  // a recording whose header says when it began
};

// Writes the files, prunes, and says which were kept or deleted wrongly.
void expectPruned(const std::vector<PrunedFile>& files, int sessions, uint64_t bytes, const std::string& running) {
    const fs::path directory = freshScratchDirectory("orv-recordings");
    for (const PrunedFile& file : files) {
        const fs::path path = directory / file.name;
        if (file.headerStart >= 0) {
            RecordingWriter writer;
            std::string error;
            ASSERT_TRUE(writer.open(path.string(), {{"recorded", std::to_string(file.headerStart)}}, error)) << error;
            writer.close(0);
        }
        std::ofstream(path, std::ios::app) << std::string(file.size - (fs::exists(path) ? fs::file_size(path) : 0), 'x');
        // The files' own dates say nothing: these are all in the future.
        fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::hours(24 * 400));
    }
    std::ofstream(directory / "notes.txt") << "not a recording";
    pruneRecordings(directory.string(), sessions, bytes, running.empty() ? "" : (directory / running).string());
    for (const PrunedFile& file : files) EXPECT_EQ(fs::exists(directory / file.name), file.kept) << file.name;
    EXPECT_TRUE(fs::exists(directory / "notes.txt"));
    fs::remove_all(directory);
}

std::string sessionName(int minute, int second) {
    char name[64];
    std::snprintf(name, sizeof name, "20270102-%02d%02d%02d-%d.orvrec", 8 + minute / 60, minute % 60, second, 100 + second);
    return name;
}
}  // namespace

TEST(RecorderFiles, NewestByTheStartInTheirNamesAreKeptAndTheRunningSessionAlways) {
    // Twenty small sessions, three large old ones, and the session under
    // way: the count keeps nineteen beside it, the bytes none of the large.
    std::vector<PrunedFile> files;
    for (int session = 0; session < 20; ++session) files.push_back({sessionName(30 + session, 0), 100, session > 0});
    for (int large = 0; large < 3; ++large) files.push_back({sessionName(large, 0), 40000, false});
    files.push_back({sessionName(59, 30), 50, true});
    expectPruned(files, 20, 10000, sessionName(59, 30));
    // The running session stays even when it alone is over the limit.
    expectPruned({{sessionName(1, 0), 100, false}, {sessionName(2, 0), 5000, true}}, 20, 1000, sessionName(2, 0));
}

TEST(RecorderFiles, OnlyWhatIsKeptCountsTowardTheBytes) {
    // A large session that does not fit goes; the older ones that fit stay.
    // A renamed recording is placed by the start its header names.
    std::vector<PrunedFile> files = {{sessionName(50, 0), 300, true}, {sessionName(40, 0), 2000, false}};
    for (int session = 0; session < 5; ++session) files.push_back({sessionName(30 - session, 0), 100, true});
    const int64_t atEight = 1798876800;  // 2027-01-02 08:00 UTC
    files.push_back({"favourite.orvrec", 150, true, atEight + 45 * 60});
    files.push_back({"kept-from-before.orvrec", 150, false, atEight});
    files.push_back({"no-stamp.orvrec", 100, false});
    expectPruned(files, 20, 1000, "");
    EXPECT_EQ(recordingNameTime(sessionName(45, 0)), atEight + 45 * 60);
    for (const char* name : {"2027010-084500.orvrec", "20271302-084500.orvrec", "20270102-246000.orvrec", "x.orvrec"})
        EXPECT_EQ(recordingNameTime(name), -1) << name;
}

TEST(InputScript, PausePlacesClockAndMessages) {
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(parseInputScript("3 down A\n3.2 up A\n4 clock 10 11\n5 quit\n5 close\n", lines, error)) << error;
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].turn, 3);
    EXPECT_EQ(lines[1].pause, 2);
    EXPECT_EQ(lines[2].kind, ScriptLine::calendar);
    EXPECT_EQ(lines[2].seconds, (std::vector<int64_t>{10, 11}));
    EXPECT_EQ(lines[3].kind, ScriptLine::quitRequest);
    EXPECT_EQ(lines[4].kind, ScriptLine::closeRequest);
    for (const char* bad : {"3. down A", "3.x down A", "3.-1 down A", "3.2 down A\n3.1 up A", "1 clock", "1 clock 5x",
                            "1 quit now"}) {
        std::vector<ScriptLine> rejected;
        EXPECT_FALSE(parseInputScript(bad, rejected, error)) << bad;
    }
    // A change after the second pause of a turn is seen only from there on;
    // clock answers are given one per question, the last one kept.
    headlessReset();
    headlessSetScript(lines);
    std::vector<int> seen;
    std::vector<int64_t> clock;
    std::vector<int> messages;
    std::vector<uint8_t> frame(screenWidth * screenHeight * 3);
    for (int turn = 1; turn <= 5; ++turn) {
        messages.push_back(headlessPlatform.takeMessage());
        for (int pause = 0; pause < 3; ++pause) {
            seen.push_back(headlessPlatform.keyIsDown('A'));
            headlessPlatform.pause(1);
        }
        clock.push_back(headlessPlatform.calendarSeconds());
        headlessPlatform.present(frame.data(), 1);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(clock, (std::vector<int64_t>{0, 0, 0, 10, 11}));
    EXPECT_EQ(messages, (std::vector<int>{messageNone, messageNone, messageNone, messageNone, messageQuit}));
    EXPECT_EQ(headlessPlatform.takeMessage(), messageClose);
}

namespace {
// A display that holds at most 2x.
OpenedWindow smallDisplayOpen(const char* title, int scale, int colourBits, int fullscreen) {
    const OpenedWindow window = headlessPlatform.openWindow(title, scale, colourBits, fullscreen);
    return {window.opened, std::min(window.scale, 2), window.fullscreen};
}
Platform smallDisplay() {
    Platform platform = headlessPlatform;
    platform.openWindow = smallDisplayOpen;
    return platform;
}
}  // namespace

TEST_F(Recorder, WindowScaleTheDisplayGaveReplaysOnAnyDisplay) {
    // Started with --scale 4 on a small screen; F5 and F3 are capped, F1 is not.
    const std::string script = playedSession(700) + "100 down F5\n101 up F5\n300 down F1\n301 up F1\n"
                                                    "400 down F3\n402 up F3\n";
    const std::string lines = inTurnOrder(script);
    const Platform display = smallDisplay();
    freshProgram(scratch / "saves");
    settings.windowScale = 4;
    headlessSetScript(parsed(lines));
    headlessSetTurnLimit(700);
    headlessSetCalendar(sessionClock);
    RecorderSettings recorder;
    recorder.path = (scratch / "run.orvrec").string();
    recorder.flushByClock = false;
    std::string error;
    usePlatform(startRecording(display, recorder, error));
    gameMain();
    ASSERT_TRUE(stopRecording());
    usePlatform(&headlessPlatform);
    const uint64_t recorded = ending.hash;

    const Recording recording = readBack(scratch / "run.orvrec");
    std::vector<std::pair<int32_t, int32_t>> answers;  // source and scale, repeats left out
    for (const RecordedEvent& event : recording.events) {
        const std::pair<int32_t, int32_t> answer{event.code, unpackWindowAnswer(event.value).scale};
        if (event.kind == RecordedEvent::window && (answers.empty() || answers.back() != answer)) answers.push_back(answer);
    }
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {answerStart, 4}, {answerOpen, 2}, {answerOpen, 1}, {answerOpen, 2}};
    EXPECT_EQ(answers, expected);
    // Replayed where every scale fits and the program starts at 3.
    const ReplayOutcome outcome = replayRun(recording, scratch / "replay-saves");
    EXPECT_EQ(outcome.mismatchAfter, -1) << describeMismatch(outcome);
    EXPECT_EQ(outcome.problem, "");
    EXPECT_EQ(ending.hash, recorded);
}

TEST_F(Recorder, ReplayStoppedAtAnyTurnAgreesWithTheRecording) {
    // The multiples of the hash interval and their neighbours, on and off
    // the flushed blocks' ends, and every cut of the file: exact, or the true
    // first turn where it parts.
    recordRun(playedSession(200), 200, scratch / "run.orvrec", scratch / "saves");
    const Recording recording = readBack(scratch / "run.orvrec");
    for (const int32_t last : {1, 29, 30, 31, 59, 60, 61, 89, 90, 119, 120, 121, 150, 180, 199, 200}) {
        const ReplayOutcome outcome = replayRun(recording, scratch / "replay-saves", last);
        EXPECT_EQ(outcome.mismatchAfter, -1) << "--to " << last << ": " << describeMismatch(outcome);
        EXPECT_EQ(outcome.turns, last);
        // The last turn also meets the hash of the world the session ended in.
        EXPECT_EQ(outcome.hashesChecked, last / hashInterval + (last == 200)) << "--to " << last;
    }
    Recording changed = recording;
    for (WorldHashes& hashes : changed.hashes) hashes.part[partItems] ^= 1;
    const ReplayOutcome outcome = replayRun(changed, scratch / "replay-saves", 90);
    EXPECT_EQ(describeMismatch(outcome), "after turn 30 the items differ");

    // Cuts inside one block read as the same recording: each is replayed once.
    const std::string bytes = fileText(scratch / "run.orvrec");
    std::pair<int32_t, size_t> replayed{-1, 0};
    uint32_t headerLength = 0;
    std::memcpy(&headerLength, bytes.data() + 9, 4);
    for (size_t cut = 17 + headerLength; cut < bytes.size(); ++cut) {
        std::ofstream(scratch / "cut.orvrec", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(cut));
        Recording part;
        std::string error;
        ASSERT_TRUE(readRecording((scratch / "cut.orvrec").string(), part, error)) << cut << ": " << error;
        if (part.coveredTurn < 1 || replayed == std::pair{part.coveredTurn, part.events.size()}) continue;
        replayed = {part.coveredTurn, part.events.size()};
        const ReplayOutcome cutOutcome = replayRun(part, scratch / "replay-saves");
        EXPECT_EQ(cutOutcome.mismatchAfter, -1) << "cut at " << cut << ": " << describeMismatch(cutOutcome);
        EXPECT_EQ(cutOutcome.turns, part.coveredTurn);
    }
}

TEST_F(Recorder, RecordingOfAnotherLayoutIsRefusedAndOfAnotherVersionReplays) {
    recordRun(playedSession(100), 100, scratch / "run.orvrec", scratch / "saves");
    Recording recording = readBack(scratch / "run.orvrec");
    EXPECT_EQ(recording.header.at("game version"), gameVersion());
    EXPECT_EQ(recording.note, "");
    std::string error;
    recording.header["game version"] = "0.9.1";
    ASSERT_TRUE(writeRecording((scratch / "older.orvrec").string(), recording, error)) << error;
    const ToolRun older = runTool("replay " + (scratch / "older.orvrec").string(), scratch);
    EXPECT_EQ(older.status, 0) << older.err;
    EXPECT_NE(older.err.find(std::string("recorded by ORV 0.9.1, replayed by ORV ") + gameVersion()),
              std::string::npos)
        << older.err;

    recording.header["saved layout"] = "00000000deadbeef";
    ASSERT_TRUE(writeRecording((scratch / "other.orvrec").string(), recording, error)) << error;
    Recording refused;
    EXPECT_FALSE(readRecording((scratch / "other.orvrec").string(), refused, error));
    EXPECT_NE(error.find("recorded by ORV 0.9.1 with saved layout 00000000deadbeef"), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("this is ORV ") + gameVersion() + " with saved layout "), std::string::npos)
        << error;
    const ToolRun other = runTool("replay " + (scratch / "other.orvrec").string(), scratch);
    EXPECT_EQ(other.status, 2);
    EXPECT_EQ(std::count(other.err.begin(), other.err.end(), '\n'), 1) << other.err;
}

namespace {
int watchedTurns = 0, watchedMismatches = 0;
int checkingTakeMessage() {
    if (headlessTurn() % 7 == 3 && headlessTurn() != watchedTurns) {
        watchedTurns = headlessTurn();
        if (!(watchedWorldHashes() == worldHashes())) ++watchedMismatches;
    }
    return headlessPlatform.takeMessage();
}
}  // namespace

TEST_F(Recorder, WatchedHashesAreTheWholeWorldsHashesThroughNewGamesSavesAndLoads) {
    // Every seventh turn of a session with two new games, a save and a load,
    // the hash of what was written equals the hash of everything; twice in
    // one process, the tables made again in between.
    for (int run = 0; run < 2; ++run) {
        Platform checking = headlessPlatform;
        checking.takeMessage = checkingTakeMessage;
        freshProgram(scratch / "saves");
        // A second new game from the title menu, over the first world.
        headlessSetScript(parsed(inTurnOrder(playedSession(3300) + "2000 down Escape\n2002 up Escape\n"
                                                                   "2010 down Return\n2012 up Return\n")));
        headlessSetTurnLimit(3300);
        headlessSetCalendar(sessionClock);
        watchedMismatches = 0;
        usePlatform(&checking);
        gameMain();
        stopWatchingWorld();
        usePlatform(&headlessPlatform);
        EXPECT_GT(watchedTurns, 3000);
        EXPECT_EQ(watchedMismatches, 0);
        // A load read every table whole.
        EXPECT_TRUE(fs::exists(scratch / "saves/map/4.map"));
    }
}

TEST(WorldWatch, WritesClearsAndTablesMadeAgainAreAllSeen) {
    startHeadlessWorld(ORV_BUILD_DIR);
    EXPECT_EQ(watchedWorldHashes(), worldHashes());
    // A row far into each table, and the bytes at a table's very end.
    world.items[200000].picture = 7;
    world.units[3000].x = 12;
    world.terrain[gridCells - 1] = 3;
    game.viewLevel = 4;
    const WorldHashes written = watchedWorldHashes();
    EXPECT_EQ(written, worldHashes());
    EXPECT_NE(written.part[partItems], WorldHashes{}.part[partItems]);
    // Cleared by handing the pages back: no write traps.
    resetWorld();
    EXPECT_EQ(watchedWorldHashes(), worldHashes());
    EXPECT_NE(watchedWorldHashes(), written);
    // New tables, wherever the system puts them.
    shutDown();
    startUp();
    resetWorld();
    world.items[200000].picture = 9;
    EXPECT_EQ(watchedWorldHashes(), worldHashes());
    stopWatchingWorld();
    // Writable again without the watch.
    world.items[100].picture = 1;
    shutDown();
}


TEST_F(Recorder, JumpsBackAndForwardShowTheSameTurnsAndStayExact) {
    // The session saves at 1550 and loads at 3050; the game is kept every
    // 2,000 turns; castles refused at 1810 and 2510 write to the event log,
    // shown from turn 103. The jumps cross the load both ways, land on a kept turn
    // and beside one, go to the start, and do nothing.
    const std::string script = inTurnOrder(playedSession(5200) + "100 down Tab\n103 up Tab\n1800 down Control B\n1803 up Control B\n1810 down MouseLeft\n1813 up MouseLeft\n"
                                           "2500 down Control B\n2503 up Control B\n2510 down MouseLeft\n2513 up MouseLeft\n"
                                           "4700 down H\n4703 up H\n");
    // The event log and the help in the frames, as in the window: they go back too.
    overlays = Overlays{};
    overlays.enabled = true;
    recordRun(script, 5200, scratch / "run.orvrec", scratch / "saves");
    const Recording recording = readBack(scratch / "run.orvrec");
    ShownFrames straight;
    const ReplayOutcome plain = replayRun(recording, scratch / "replay-saves", 0, {}, &straight);
    const uint64_t plainEnding = ending.hash;
    ASSERT_EQ(plain.mismatchAfter, -1);

    const std::vector<PlannedSeek> jumps = {{4500, 1700}, {2500, 4100}, {4300, 3051}, {3500, 2001},
                                            {2600, 1},    {1000, 2000}, {2100, 2100}, {5000, 4000}};
    // What is shown: from the start to the first jump, from each jump's
    // landing to the next, from the last to the end.
    int32_t expectedShown = 0;
    int32_t from = 1;
    for (size_t i = 0; i <= jumps.size(); ++i) {
        const int32_t to = i < jumps.size() ? jumps[i].at - 1 : 5200;
        for (int32_t turn = from; turn <= to; ++turn) expectedShown += straight.perTurn[turn];
        if (i < jumps.size()) from = jumps[i].to;
    }
    ShownFrames jumped;
    const ReplayOutcome outcome = replayRun(recording, scratch / "replay-saves", 0, jumps, &jumped);
    EXPECT_EQ(outcome.mismatchAfter, -1) << describeMismatch(outcome);
    EXPECT_EQ(outcome.problem, "");
    EXPECT_EQ(outcome.seeks, static_cast<int32_t>(jumps.size()));
    EXPECT_EQ(outcome.snapshots, 3);  // turns 0, 2,000 and 4,000
    EXPECT_EQ(ending.hash, plainEnding);
    // The turns played again are checked again.
    EXPECT_GT(outcome.hashesChecked, plain.hashesChecked);
    EXPECT_TRUE(jumped.differing.empty()) << "turn " << jumped.differing.front() << " looked different the second time";
    for (const auto& [place, hash] : jumped.frames) {
        ASSERT_TRUE(straight.frames.count(place)) << place.first;
        EXPECT_EQ(hash, straight.frames[place]) << "turn " << place.first;
    }
    // The turns jumped over are played unseen.
    EXPECT_EQ(jumped.shown, expectedShown);

    // --from: the turns before it are played, every hash checked, none shown.
    ShownFrames late;
    const ReplayOutcome lateOutcome = replayRun(recording, scratch / "replay-saves", 0, {}, &late, 5000);
    overlays = Overlays{};
    EXPECT_EQ(lateOutcome.mismatchAfter, -1);
    EXPECT_EQ(lateOutcome.hashesChecked, plain.hashesChecked);
    EXPECT_EQ(late.frames.begin()->first.first, 5000);
    EXPECT_EQ(late.shown, 201);
    const std::pair<int32_t, int> place{5100, 0};
    EXPECT_EQ(late.frames[place], straight.frames[place]);
}
