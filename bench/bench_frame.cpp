// One whole frame over the headless backend: beginFrame and gameFrame, on the
// title screen and in a running game; and the start of the program up to
// its first presented frame, beside the same start with the world tables
// written through by the plain clearing, as the game once cleared them.
#include <benchmark/benchmark.h>

#include "base/config.h"
#include "base/frame_buffers.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "bench/plain_world.h"
#include "core/main_loop.h"
#include "core/startup.h"
#include "platform/headless/headless.h"
#include "render/game_window.h"
#include "tools/headless_start.h"

namespace {
void prepare() {
    startHeadlessWorld(executableDirectory());
}

void BM_TitleFrame(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        beginFrame();
        gameFrame();
        benchmark::DoNotOptimize(frameBuffer[0]);
    }
    shutDown();
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

void startUpToFirstFrame(benchmark::State& state, bool plain) {
    for (auto _ : state) {
        headlessReset();
        usePlatform(&headlessPlatform);
        setGameDataDirectory(executableDirectory());
        restoreInitialSettings();
        resetGameState();
        startUp();
        if (plain)
            plainResetWorld();
        else
            resetWorld();
        beginFrame();
        gameFrame();
        presentFrame();
        benchmark::DoNotOptimize(frameBuffer[0]);
        state.PauseTiming();
        shutDown();
        state.ResumeTiming();
    }
}
void BM_StartUpToFirstFrame(benchmark::State& state) { startUpToFirstFrame(state, false); }
void BM_StartUpToFirstFramePlain(benchmark::State& state) { startUpToFirstFrame(state, true); }
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToFirstFramePlain)->Unit(benchmark::kMillisecond);
}  // namespace
