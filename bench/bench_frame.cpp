// One whole frame over the headless backend: beginFrame and gameFrame, on the
// title screen and in a running game.
#include <benchmark/benchmark.h>

#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "core/main_loop.h"
#include "core/startup.h"
#include "platform/headless.h"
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
}  // namespace
