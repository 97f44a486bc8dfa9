// The game screen of a running game: the whole frame, and the drawing of the
// map view with the status lines and the party panel alone.
#include <benchmark/benchmark.h>

#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "core/main_loop.h"
#include "core/new_game.h"
#include "core/startup.h"
#include "platform/headless.h"
#include "tools/headless_start.h"

namespace {
void startRunningGame() {
    startHeadlessWorld(executableDirectory());
    headlessSetCalendar(1000);
    game.worldSeed = 7;
    newGame(7);
    settings.menuSelection = 0;
    // The view on the party's room, with the pointer over the map.
    game.viewLevel = units[0].level;
    game.viewX = units[0].x - 10;
    game.viewY = units[0].y - 7;
    headlessSetPointer(160, 120);
}

void BM_RunningGameFrame(benchmark::State& state) {
    startRunningGame();
    for (auto _ : state) {
        beginFrame();
        gameFrame();
        benchmark::DoNotOptimize(frameBuffer[0]);
    }
    shutDown();
}
BENCHMARK(BM_RunningGameFrame)->Unit(benchmark::kMicrosecond);

void BM_GameScreenDrawing(benchmark::State& state) {
    startRunningGame();
    for (auto _ : state) {
        beginFrame();
        drawGameScreen();
        benchmark::DoNotOptimize(frameBuffer[0]);
    }
    shutDown();
}
BENCHMARK(BM_GameScreenDrawing)->Unit(benchmark::kMicrosecond);
}  // namespace
