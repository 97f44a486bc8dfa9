// The party's behaviour tick and castle rest on a generated world with the
// party's castle standing beside its starting room.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "base/config.h"
#include "base/game_state.h"
#include "base/random.h"
#include "base/tables.h"
#include "core/new_game.h"
#include "core/startup.h"
#include "platform/headless.h"
#include "rules/behaviour.h"

namespace {
void prepareWorld() {
    headlessReset();
    usePlatform(&headlessPlatform);
    setGameDataDirectory(executableDirectory());
    restoreInitialSettings();
    resetGameState();
    startUp();
    resetWorld();
    headlessSetCalendar(1766400000);
    newGame(17);
    Structure& castle = structures[0];
    castle.inUse = 1;
    castle.x = 34;
    castle.y = 32;
    castle.level = 1;
    castle.structureKind = 3001;
    castle.picture = 407;
}

// The first tick on which the idle party looks for monsters: seven seeks,
// then seven pursuit searches. Each iteration starts from the same world.
void BM_BehaviourTick(benchmark::State& state) {
    prepareWorld();
    std::vector<Unit> startUnits(units, units + unitCapacity);
    const uint32_t startRandom = randomState;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(startUnits.begin(), startUnits.end(), units);
        randomState = startRandom;
        game.frameCounter = 601;
        state.ResumeTiming();
        behaviourSelfCare();
        behaviourSeek();
        behaviourMoveAndFight();
        benchmark::DoNotOptimize(units[0].x);
    }
    shutDown();
}
BENCHMARK(BM_BehaviourTick)->Unit(benchmark::kMicrosecond);

void BM_CastleRest(benchmark::State& state) {
    prepareWorld();
    const uint32_t frame = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        game.frameCounter = frame;
        units[0].sp = 0.0f;
        castleRest();
        benchmark::DoNotOptimize(units[0].sp);
    }
    shutDown();
}
// A resting frame, and one of the 89 frames in between.
BENCHMARK(BM_CastleRest)->Arg(91)->Arg(92)->Unit(benchmark::kMicrosecond);

void BM_Regenerate(benchmark::State& state) {
    prepareWorld();
    for (auto _ : state) {
        game.frameCounter = 2701;
        regenerate();
        benchmark::DoNotOptimize(units[100].hp);
    }
    shutDown();
}
BENCHMARK(BM_Regenerate)->Unit(benchmark::kMicrosecond);
}  // namespace
