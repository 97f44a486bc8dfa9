// Whole-level walk requests through the engine, and through the plain search
// that scans every open node at each expansion as the baseline, on the same
// queries: between floor cells of generated dungeon levels, towards goals
// that cannot be reached, and across open ground. Both must give the same
// answers.
#include <benchmark/benchmark.h>

#include <random>
#include <tuple>
#include <vector>

#include "base/config.h"
#include "base/game_state.h"
#include "base/random.h"
#include "base/tables.h"
#include "core/startup.h"
#include "path/path_requests.h"
#include "platform/headless/headless.h"
#include "tests/path_levels.h"
#include "tests/path_literal.h"
#include "tools/headless_start.h"
#include "world/generator.h"

namespace {
constexpr int walkerUnit = 3599;
constexpr int queriesPerRun = 64;

struct WalkQuery {
    int level, x, y, goalX, goalY;
};

enum class Ground { dungeon, unreachable, open };

void prepareWorld() {
    startHeadlessWorld(executableDirectory());
}

// The generated dungeons of a world, or open ground on every level; queries
// from a floor cell to another floor cell of the same level, or to a wall
// cell, which is never reached.
std::vector<WalkQuery> buildLevelsAndQueries(Ground ground) {
    std::mt19937 random(2024);
    seedRandom(2024);
    generateDungeons(worldDungeons);
    openWallGaps();
    if (ground == Ground::open)
        for (int level = 1; level < levelCount; ++level) makeWalledLevel(level, 60);
    std::vector<WalkQuery> queries;
    while (queries.size() < queriesPerRun) {
        const int level = 1 + static_cast<int>(random() % (levelCount - 1));
        const auto cells = floorCells(level);
        const auto [x, y] = cells[random() % cells.size()];
        int goalX, goalY;
        if (ground == Ground::unreachable) {
            do {
                goalX = 2 + static_cast<int>(random() % 60);
                goalY = 2 + static_cast<int>(random() % 60);
            } while (levelCell(level, goalX, goalY) != 61);
        } else {
            std::tie(goalX, goalY) = cells[random() % cells.size()];
        }
        queries.push_back({level, x, y, goalX, goalY});
    }
    return queries;
}

int engineWalk(const WalkQuery& query, int& stepX, int& stepY) {
    Unit& walker = units[walkerUnit];
    walker.x = static_cast<uint16_t>(query.x);
    walker.y = static_cast<uint16_t>(query.y);
    walker.level = static_cast<uint16_t>(query.level);
    const int result = walkRequest(walkerUnit, query.goalX, query.goalY, 64, 0);
    stepX = walker.stepX;
    stepY = walker.stepY;
    return result;
}

bool sameAnswers(const std::vector<WalkQuery>& queries, LiteralPathSearch& literal) {
    for (const WalkQuery& query : queries) {
        int engineX = 0, engineY = 0, literalX = 0, literalY = 0;
        units[walkerUnit].stepX = units[walkerUnit].stepY = 0;
        const int engine = engineWalk(query, engineX, engineY);
        const int plain = literal.request(false, query.x, query.y, query.level, query.goalX, query.goalY, literalX, literalY);
        if (plain == 0) literalX = literalY = 0;
        if (engine != plain || engineX != literalX || engineY != literalY) return false;
    }
    return true;
}

void runWalks(benchmark::State& state, Ground ground, bool plainSearch) {
    prepareWorld();
    const std::vector<WalkQuery> queries = buildLevelsAndQueries(ground);
    LiteralPathSearch literal;
    if (!sameAnswers(queries, literal)) {
        state.SkipWithError("the engine and the plain search disagree");
        shutDown();
        return;
    }
    int found = 0;
    double nodes = 0;
    // The nodes a whole search reaches; the engine need not search at all
    // for a goal no step leads to.
    for (const WalkQuery& query : queries) {
        int stepX, stepY;
        literal.request(false, query.x, query.y, query.level, query.goalX, query.goalY, stepX, stepY);
        nodes += literal.nodeCount + 1;
    }
    for (auto _ : state) {
        for (const WalkQuery& query : queries) {
            int stepX, stepY;
            found += plainSearch ? literal.request(false, query.x, query.y, query.level, query.goalX, query.goalY,
                                                   stepX, stepY)
                                 : engineWalk(query, stepX, stepY);
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["requests"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(queries.size()),
                                                    benchmark::Counter::kIsRate);
    state.counters["nodes"] = nodes / static_cast<double>(queries.size());
    shutDown();
}

// Every request after a change to its level's terrain (a chest opened, a
// wall dug): the engine rebuilds what it keeps of the level each time.
void BM_WalkDungeonEngineAfterTerrainChange(benchmark::State& state) {
    prepareWorld();
    const std::vector<WalkQuery> queries = buildLevelsAndQueries(Ground::dungeon);
    int found = 0;
    for (auto _ : state) {
        for (const WalkQuery& query : queries) {
            uint8_t& corner = levelCell(query.level, 0, 0);
            corner = corner == 0 ? 1 : 0;
            int stepX, stepY;
            found += engineWalk(query, stepX, stepY);
        }
        benchmark::DoNotOptimize(found);
    }
    shutDown();
}

void BM_WalkDungeonEngine(benchmark::State& state) { runWalks(state, Ground::dungeon, false); }
void BM_WalkDungeonPlain(benchmark::State& state) { runWalks(state, Ground::dungeon, true); }
void BM_WalkUnreachableEngine(benchmark::State& state) { runWalks(state, Ground::unreachable, false); }
void BM_WalkUnreachablePlain(benchmark::State& state) { runWalks(state, Ground::unreachable, true); }
void BM_WalkOpenGroundEngine(benchmark::State& state) { runWalks(state, Ground::open, false); }
void BM_WalkOpenGroundPlain(benchmark::State& state) { runWalks(state, Ground::open, true); }

#define PATH_BENCHMARK(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
PATH_BENCHMARK(BM_WalkDungeonEngine);
PATH_BENCHMARK(BM_WalkDungeonPlain);
PATH_BENCHMARK(BM_WalkUnreachableEngine);
PATH_BENCHMARK(BM_WalkUnreachablePlain);
PATH_BENCHMARK(BM_WalkOpenGroundEngine);
PATH_BENCHMARK(BM_WalkOpenGroundPlain);
PATH_BENCHMARK(BM_WalkDungeonEngineAfterTerrainChange);
}  // namespace
