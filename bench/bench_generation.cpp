// Building a world's dungeons: generateDungeons and the wall-gap pass, as a
// new game runs them, over a few seeds; and the room lookup they lean on.
// A new world, the clearing included, beside the plain build of the same
// worlds as the baseline.
#include <benchmark/benchmark.h>

#include "base/config.h"
#include "base/game_state.h"
#include "base/random.h"
#include "base/room_table.h"
#include "base/tables.h"
#include "bench/plain_world.h"
#include "core/startup.h"
#include "platform/headless/headless.h"
#include "tools/headless_start.h"
#include "world/generator.h"
#include "world/population.h"

namespace {
void prepare() {
    startHeadlessWorld(executableDirectory());
}

void BM_GenerateDungeons(benchmark::State& state) {
    prepare();
    const uint32_t seeds[] = {0, 17, 128, 255};
    size_t run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetWorld();
        state.ResumeTiming();
        seedRandom(seeds[run++ % 4]);
        generateDungeons(worldDungeons);
        openWallGaps();
        benchmark::DoNotOptimize(terrain[cellIndex(1, 32, 32)]);
    }
    shutDown();
}
BENCHMARK(BM_GenerateDungeons)->Unit(benchmark::kMillisecond);

// A new world as the program makes its first one: the world tables fresh
// from start-up, cleared by start-up and again by the title menu, then the
// dungeons, the wall gaps, the party and the monsters of the same seeds; by
// the game, and by the plain build, which writes every table through at each
// clearing. The start-up itself (the pictures) is not timed.
void newWorlds(benchmark::State& state, bool plain) {
    prepare();
    const uint32_t seeds[] = {0, 17, 128, 255};
    size_t run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shutDown();
        startUp();
        state.ResumeTiming();
        const uint32_t seed = seeds[run++ % 4];
        if (plain) {
            plainResetWorld();
            plainResetWorld();
            plainDungeons(seed, settings.wallGapAttempts);
        } else {
            resetWorld();
            resetWorld();
            seedRandom(seed);
            generateDungeons(worldDungeons);
            openWallGaps();
        }
        seedRandom(seed);
        createParty();
        populateMonsters();
        benchmark::DoNotOptimize(terrain[cellIndex(1, 32, 32)]);
    }
    shutDown();
}
void BM_NewWorld(benchmark::State& state) { newWorlds(state, false); }
void BM_NewWorldPlain(benchmark::State& state) { newWorlds(state, true); }
BENCHMARK(BM_NewWorld)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NewWorldPlain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A lookup that finds no room scans the whole table.
void BM_RoomAtMiss(benchmark::State& state) {
    prepare();
    seedRandom(17);
    generateDungeons(worldDungeons);
    for (auto _ : state) benchmark::DoNotOptimize(roomAt(0, 0, 0));
    shutDown();
}
BENCHMARK(BM_RoomAtMiss)->Unit(benchmark::kMicrosecond);
}  // namespace
