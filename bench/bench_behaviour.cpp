// The party's behaviour tick and castle rest on a generated world with the
// party's castle standing beside its starting room.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/config.h"
#include "base/game_state.h"
#include "base/random.h"
#include "base/tables.h"
#include "core/new_game.h"
#include "core/startup.h"
#include "path/path_requests.h"
#include "platform/headless/headless.h"
#include "rules/behaviour.h"
#include "tests/path_literal.h"
#include "tests/seek_literal.h"
#include "tools/headless_start.h"

namespace {
void prepareWorld() {
    startHeadlessWorld(executableDirectory());
    headlessSetCalendar(1766400000);
    newGame(17);
    Structure& castle = structures[0];
    castle.inUse = 1;
    castle.x = 34;
    castle.y = 32;
    castle.level = 1;
    castle.structureKind = castleKind;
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

// The worst seek tick: seven idle members with full spell points on a level
// whose monsters are all gone, so that every radius finds nobody. The plain
// pass, which looks through the whole unit table for every radius, is the
// baseline.
void seekOnEmptyLevel(benchmark::State& state, bool plain) {
    prepareWorld();
    for (int j = 100; j < unitCapacity; ++j)
        if (units[j].level == 1) units[j].active = 0;
    for (int i = 0; i < 7; ++i) units[i].sp = units[i].maxSp;
    game.frameCounter = 601;
    for (auto _ : state) {
        if (plain)
            literalSeekPass();
        else
            behaviourSeek();
        benchmark::DoNotOptimize(units[0].action);
    }
    shutDown();
}
void BM_SeekTickNothingNear(benchmark::State& state) { seekOnEmptyLevel(state, false); }
void BM_SeekTickNothingNearPlain(benchmark::State& state) { seekOnEmptyLevel(state, true); }
BENCHMARK(BM_SeekTickNothingNear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeekTickNothingNearPlain)->Unit(benchmark::kMicrosecond);

// A recall to a castle walled in on its level: every member tries ten cells
// beside it, none of which a path leads to. The same seventy walks through
// the plain search are the baseline.
constexpr int walledCastleX = 12, walledCastleY = 12;

void wallInTheCastle() {
    Structure& castle = structures[0];
    castle.x = walledCastleX;
    castle.y = walledCastleY;
    for (int y = walledCastleY - 5; y <= walledCastleY + 5; ++y)
        for (int x = walledCastleX - 5; x <= walledCastleX + 5; ++x) {
            const bool ring = std::abs(x - walledCastleX) == 5 || std::abs(y - walledCastleY) == 5;
            terrain[cellIndex(1, x, y)] = ring ? 61 : 60;
        }
}

void recallToWalledInCastle(benchmark::State& state, bool plain) {
    prepareWorld();
    wallInTheCastle();
    const std::vector<Unit> startUnits(units, units + unitCapacity);
    LiteralPathSearch literal;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(startUnits.begin(), startUnits.end(), units);
        seedRandom(99);
        state.ResumeTiming();
        for (int i = 0; i < 7; ++i) {
            if (!plain) {
                goToCastle(i);
                continue;
            }
            // The walks goToCastle makes, through the plain search.
            for (int attempt = 0; attempt < 10; ++attempt) {
                const int goalX = walledCastleX + randomBelow(7) - 3;
                const int goalY = walledCastleY + randomBelow(7) - 3;
                int stepX, stepY;
                benchmark::DoNotOptimize(
                    literal.request(false, units[i].x, units[i].y, units[i].level, goalX, goalY, stepX, stepY));
            }
        }
        benchmark::DoNotOptimize(units[0].action);
    }
    shutDown();
}
void BM_RecallToWalledInCastle(benchmark::State& state) { recallToWalledInCastle(state, false); }
void BM_RecallToWalledInCastlePlain(benchmark::State& state) { recallToWalledInCastle(state, true); }
BENCHMARK(BM_RecallToWalledInCastle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecallToWalledInCastlePlain)->Unit(benchmark::kMicrosecond);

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
