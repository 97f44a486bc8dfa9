// The flight recorder's cost: whole headless runs of 20,000 turns (as
// orv-tool run --frames 20000 makes them) with and without it, at the title
// menu and in play, and their replays; a turn of a running game with and
// without it; the recorder alone on a turn of questions; the world hash, in
// whole and as the recorder takes it; and the size of an hour of play
// (216,000 turns at 60 turns a second) of plausible input.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "base/world_hash.h"
#include "core/main_loop.h"
#include "core/new_game.h"
#include "core/save_commands.h"
#include "core/startup.h"
#include "core/view_keys.h"
#include "platform/headless/headless.h"
#include "platform/record/recorder.h"
#include "platform/record/recording.h"
#include "platform/record/replay.h"
#include "platform/record/world_watch.h"
#include "render/game_window.h"
#include "tools/headless_start.h"

namespace {
constexpr int hourOfTurns = 216000;

// A player: every second or two a key held for a few turns, the pointer
// moved in strokes of a second or so, now and then a click.
std::vector<ScriptLine> plausibleInput(int turns, uint32_t seed) {
    std::mt19937 random(seed);
    const int keys[] = {vkUp, vkDown, vkLeft, vkRight, 'I', 'C', '1', '2', '3', 'P', 'R', vkSpace, vkBackspace,
                        vkMouseLeft, vkMouseLeft, vkMouseRight, vkMouseRight, vkKeypadPlus, vkKeypadMinus};
    std::vector<ScriptLine> lines;
    int x = 160, y = 120;
    for (int turn = 10; turn < turns;) {
        const int key = keys[random() % std::size(keys)];
        const int held = 3 + static_cast<int>(random() % 18);
        if (random() % 2 == 0) {
            // A stroke: the pointer moves a few pixels every turn.
            const int length = 20 + static_cast<int>(random() % 60);
            const int dx = static_cast<int>(random() % 9) - 4, dy = static_cast<int>(random() % 9) - 4;
            for (int step = 0; step < length; ++step) {
                x = std::clamp(x + dx, 0, screenWidth - 1);
                y = std::clamp(y + dy, 0, screenHeight - 1);
                ScriptLine line{};
                line.kind = ScriptLine::pointer;
                line.turn = turn + step;
                line.x = x;
                line.y = y;
                lines.push_back(line);
            }
            turn += length;
        }
        ScriptLine press{};
        press.kind = ScriptLine::down;
        press.turn = turn;
        press.keys = {key};
        lines.push_back(press);
        press.kind = ScriptLine::up;
        press.turn = turn + held;
        lines.push_back(press);
        turn += held + 30 + static_cast<int>(random() % 90);
    }
    return lines;
}

std::string scratchRecording() {
    return (std::filesystem::temp_directory_path() / ("orv-bench-" + std::to_string(getpid()) + ".orvrec")).string();
}

void startRunningGame(bool recorded, const std::string& path) {
    startHeadlessWorld(executableDirectory());
    headlessSetCalendar(1000);
    headlessSetScript(plausibleInput(hourOfTurns, 3));
    if (recorded) {
        RecorderSettings recorder;
        recorder.path = path;
        recorder.flushByClock = false;
        std::string error;
        usePlatform(startRecording(headlessPlatform, recorder, error));
    }
    startWorld(7);
    settings.menuSelection = 0;
    centreViewOn(0);
}

constexpr int runTurns = 20000;

// The program over the headless backend for `turns` turns (runTurns unless
// told): the title menu alone, or a game begun from it and played.
ReplayOutcome headlessRun(bool played, const std::string& recordTo, const Recording* replayed,
                          const ReplaySettings& replay = {}, int turns = runTurns) {
    headlessReset();
    restoreInitialSettings();
    resetGameState();
    setGameDataDirectory(executableDirectory());
    headlessSetTurnLimit(turns);
    headlessSetCalendar(1000);
    if (played) {
        std::vector<ScriptLine> lines = plausibleInput(turns, 5);
        ScriptLine start{};
        start.kind = ScriptLine::down;
        start.turn = 3;
        start.keys = {vkReturn};
        ScriptLine release = start;
        release.kind = ScriptLine::up;
        release.turn = 6;
        lines.insert(lines.begin(), {start, release});
        headlessSetScript(lines);
    }
    const Platform* platform = &headlessPlatform;
    std::string error;
    if (!recordTo.empty()) {
        RecorderSettings recorder;
        recorder.path = recordTo;
        recorder.flushByClock = false;
        platform = startRecording(headlessPlatform, recorder, error);
    }
    if (replayed) platform = startReplay(headlessPlatform, *replayed, replay);
    usePlatform(platform);
    gameMain();
    if (!recordTo.empty()) stopRecording();
    ReplayOutcome outcome;
    if (replayed && (outcome = finishReplay()).mismatchAfter >= 0) std::abort();
    usePlatform(&headlessPlatform);
    return outcome;
}

void BM_HeadlessRun(benchmark::State& state) {
    const bool recorded = state.range(0) != 0, played = state.range(1) != 0;
    const std::string path = scratchRecording();
    for (auto _ : state) headlessRun(played, recorded ? path : "", nullptr);
    state.counters["us_per_turn"] = benchmark::Counter(static_cast<double>(state.iterations()) * runTurns * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::filesystem::remove(path);
}
BENCHMARK(BM_HeadlessRun)->ArgNames({"recorded", "played"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// The same runs replayed from their recordings, every hash checked.
void BM_HeadlessReplay(benchmark::State& state) {
    const bool played = state.range(0) != 0;
    const std::string path = scratchRecording();
    headlessRun(played, path, nullptr);
    Recording recording;
    std::string error;
    if (!readRecording(path, recording, error)) std::abort();
    for (auto _ : state) headlessRun(played, "", &recording);
    state.counters["us_per_turn"] = benchmark::Counter(static_cast<double>(state.iterations()) * runTurns * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::filesystem::remove(path);
}
BENCHMARK(BM_HeadlessReplay)->ArgName("played")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GameTurn(benchmark::State& state) {
    const bool recorded = state.range(0) != 0;
    const std::string path = scratchRecording();
    startRunningGame(recorded, path);
    for (auto _ : state) loopPass();
    if (recorded) {
        state.counters["bytes_per_turn"] = static_cast<double>(recordingBytes()) / static_cast<double>(state.iterations());
        stopRecording();
        std::filesystem::remove(path);
    }
    usePlatform(&headlessPlatform);
    shutDown();
}
BENCHMARK(BM_GameTurn)->ArgName("recorded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A turn that loads slot 1 (as Ctrl+L+1 does), and the world hash the
// recorder takes after it: recorded, the 30 MB read is packed into the
// recording and the tables the load writes whole are hashed whole once.
void BM_LoadTurn(benchmark::State& state) {
    const bool recorded = state.range(0) != 0;
    const std::string path = scratchRecording();
    const std::filesystem::path saves = std::filesystem::temp_directory_path() / ("orv-bench-saves-" + std::to_string(getpid()));
    std::filesystem::create_directories(saves);
    startRunningGame(recorded, path);
    setSaveDirectory(saves.string());
    saveSlot(1);
    loopPass();
    for (auto _ : state) {
        loadSlot(1);
        loopPass();
        benchmark::DoNotOptimize(watchedWorldHashes());
    }
    if (recorded) stopRecording();
    usePlatform(&headlessPlatform);
    shutDown();
    std::filesystem::remove(path);
    std::filesystem::remove_all(saves);
}
BENCHMARK(BM_LoadTurn)->ArgName("recorded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The questions of a turn, more than the game asks: every key the game
// knows, the pointer, a pause.
void askedTurn() {
    currentPlatform().takeMessage();
    for (int key : {vkMouseLeft, vkMouseRight, vkMouseMiddle, vkBackspace, vkReturn, vkControl, vkEscape, vkSpace, vkLeft,
                    vkUp, vkRight, vkDown, vkKeypadPlus, vkKeypadMinus, vkKeypadMultiply, vkKeypadDivide, vkF1, vkF2,
                    vkF3, vkF4, vkF5})
        benchmark::DoNotOptimize(keyDown(key));
    for (int key = '0'; key <= '9'; ++key) benchmark::DoNotOptimize(keyDown(key));
    for (int key = 'A'; key <= 'Z'; ++key) benchmark::DoNotOptimize(keyDown(key));
    benchmark::DoNotOptimize(pointerX());
    benchmark::DoNotOptimize(pointerY());
    pauseGame(0);
    for (int key : {int{vkMouseLeft}, int{vkMouseRight}, int{vkControl}, int{'S'}, int{'L'}}) benchmark::DoNotOptimize(keyDown(key));
    currentPlatform().takeMessage();
    presentFrame();
}

// The recorder's own work per turn, world hash included.
void BM_RecorderOnTurnOfQuestions(benchmark::State& state) {
    const bool recorded = state.range(0) != 0;
    const std::string path = scratchRecording();
    startRunningGame(recorded, path);
    for (auto _ : state) {
        askedTurn();
        headlessClearEvents();
    }
    if (recorded) {
        stopRecording();
        std::filesystem::remove(path);
    }
    usePlatform(&headlessPlatform);
    shutDown();
}
BENCHMARK(BM_RecorderOnTurnOfQuestions)->ArgName("recorded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WorldHash(benchmark::State& state) {
    startRunningGame(false, "");
    for (auto _ : state) benchmark::DoNotOptimize(worldHash());
    shutDown();
}
BENCHMARK(BM_WorldHash)->Unit(benchmark::kMillisecond);

// The hash as the recorder takes it, every hashInterval turns of play: what
// those turns wrote, hashed again. The slowest call is the counter.
void BM_WatchedWorldHash(benchmark::State& state) {
    startRunningGame(false, "");
    watchedWorldHashes();
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int turn = 0; turn < hashInterval; ++turn) loopPass();
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(watchedWorldHashes());
        slowest = std::max(slowest, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count());
    }
    state.counters["slowest_us"] = slowest;
    stopWatchingWorld();
    shutDown();
}
BENCHMARK(BM_WatchedWorldHash)->Iterations(300)->Unit(benchmark::kMicrosecond);

// An hour of plausible input through the recorder, asked every turn as the
// game asks: the file's size is the counter.
void BM_HourOfPlayRecording(benchmark::State& state) {
    const std::string path = scratchRecording();
    for (auto _ : state) {
        startRunningGame(true, path);
        for (int turn = 0; turn < hourOfTurns; ++turn) {
            askedTurn();
            headlessClearEvents();
        }
        stopRecording();
        usePlatform(&headlessPlatform);
        shutDown();
    }
    const auto bytes = static_cast<double>(std::filesystem::file_size(path));
    state.counters["bytes"] = bytes;
    state.counters["megabytes"] = bytes / 1e6;
    std::filesystem::remove(path);
}
BENCHMARK(BM_HourOfPlayRecording)->Iterations(1)->Unit(benchmark::kMillisecond);

// An hour of play replayed once, then sent back four times as far as a
// jump can cost: each lands just before the next kept turn, so the most
// turns are played again unseen. The slowest jump is the counter (the goal
// is half a second), with what the kept turns hold.
void BM_HourReplaySeekBack(benchmark::State& state) {
    const std::string path = scratchRecording();
    headlessRun(true, path, nullptr, {}, hourOfTurns);
    Recording recording;
    std::string error;
    if (!readRecording(path, recording, error)) std::abort();
    constexpr int32_t worst = snapshotEveryTurns - 1;
    ReplaySettings replay;
    replay.seeks = {{hourOfTurns - 1, hourOfTurns - 2 * snapshotEveryTurns + worst},
                    {hourOfTurns - 2 * snapshotEveryTurns + worst + 1, hourOfTurns / 2 + worst},
                    {hourOfTurns / 2 + worst + 1, worst},
                    {worst + 1, 1}};
    ReplayOutcome outcome;
    for (auto _ : state) outcome = headlessRun(true, "", &recording, replay, hourOfTurns);
    state.counters["slowest_jump_ms"] = outcome.slowestBackSeconds * 1e3;
    state.counters["jumps"] = outcome.seeks;
    state.counters["kept_turns"] = outcome.snapshots;
    state.counters["kept_MB"] = static_cast<double>(outcome.snapshotBytes) / 1e6;
    std::filesystem::remove(path);
}
BENCHMARK(BM_HourReplaySeekBack)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
