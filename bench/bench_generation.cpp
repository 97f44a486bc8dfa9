// Building a world's dungeons: generateDungeons and the wall-gap pass, as a
// new game runs them, over a few seeds; and the room lookup they lean on.
#include <benchmark/benchmark.h>

#include "base/config.h"
#include "base/game_state.h"
#include "base/random.h"
#include "base/room_table.h"
#include "base/tables.h"
#include "core/startup.h"
#include "platform/headless.h"
#include "tools/headless_start.h"
#include "world/generator.h"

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
        generateDungeons(32, 32, 1, 9, 63, 500);
        openWallGaps();
        benchmark::DoNotOptimize(terrain[cellIndex(1, 32, 32)]);
    }
    shutDown();
}
BENCHMARK(BM_GenerateDungeons)->Unit(benchmark::kMillisecond);

// A lookup that finds no room scans the whole table.
void BM_RoomAtMiss(benchmark::State& state) {
    prepare();
    seedRandom(17);
    generateDungeons(32, 32, 1, 9, 63, 500);
    for (auto _ : state) benchmark::DoNotOptimize(roomAt(0, 0, 0));
    shutDown();
}
BENCHMARK(BM_RoomAtMiss)->Unit(benchmark::kMicrosecond);
}  // namespace
