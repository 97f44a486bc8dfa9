// Peopling a generated world: the party of a new game, and the monsters that
// a new game and every recall place.
#include <benchmark/benchmark.h>

#include "base/config.h"
#include "base/game_state.h"
#include "base/random.h"
#include "base/tables.h"
#include "core/startup.h"
#include "platform/headless/headless.h"
#include "tools/headless_start.h"
#include "world/generator.h"
#include "world/population.h"

namespace {
void prepareWorld() {
    startHeadlessWorld(executableDirectory());
    seedRandom(17);
    generateDungeons(worldDungeons);
    openWallGaps();
}

void BM_CreateParty(benchmark::State& state) {
    prepareWorld();
    uint32_t clock = 1766400000;
    for (auto _ : state) {
        seedRandom(clock++);
        createParty();
        benchmark::DoNotOptimize(units[6].nameLast);
    }
    shutDown();
}
BENCHMARK(BM_CreateParty)->Unit(benchmark::kMicrosecond);

void BM_PopulateMonsters(benchmark::State& state) {
    prepareWorld();
    seedRandom(1766400000);
    createParty();
    for (auto _ : state) {
        populateMonsters();
        benchmark::DoNotOptimize(units[399].x);
    }
    shutDown();
}
BENCHMARK(BM_PopulateMonsters)->Unit(benchmark::kMicrosecond);
}  // namespace
