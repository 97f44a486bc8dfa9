// The game screen of a running game: the whole frame, and the drawing of the
// map view with the status lines and the party panel alone; the same with
// every structure slot holding a castle in view. The frame drawn with the
// plain per-pixel blits and text is the baseline of the drawing: the tiles
// and pictures of the same frame, one putPixel each.
#include <benchmark/benchmark.h>

#include "base/config.h"
#include "base/frame_buffers.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "core/main_loop.h"
#include "core/new_game.h"
#include "core/startup.h"
#include "platform/headless/headless.h"
#include "render/map_view.h"
#include "render/text.h"
#include "tests/draw_literal.h"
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

// The primitives of a busy frame by themselves, by the game and by the plain
// per-pixel drawing: the 300 tiles of the view, a picture on every third
// cell and twenty lines of text.
template <bool plain>
void drawBusyFrame() {
    for (int i = 0; i < viewColumns; ++i)
        for (int j = 0; j < viewRows; ++j) {
            const int slot = cellPicture(terrain[cellIndex(game.viewLevel, game.viewX + i, game.viewY + j)]);
            if (slot == 0) continue;
            if (plain)
                literal::drawImage(tileSize * i, tileSize * j, slot);
            else
                drawImage(tileSize * i, tileSize * j, slot);
            if ((i + j) % 3 != 0) continue;
            if (plain)
                literal::drawSprite(tileSize * i, tileSize * j, units[0].picture);
            else
                drawSprite(tileSize * i, tileSize * j, units[0].picture);
        }
    formatText("HP 12.50/30.00 Fighter L3 W2.25 A1.50");
    for (int line = 0; line < 20; ++line) {
        if (plain)
            literal::drawText(4, 10 + 11 * line, 255, 255, 255);
        else
            drawText(4, 10 + 11 * line, 255, 255, 255);
    }
}

void BM_BusyFramePrimitives(benchmark::State& state) {
    startRunningGame();
    for (auto _ : state) {
        drawBusyFrame<false>();
        benchmark::DoNotOptimize(frameBuffer[0]);
    }
    shutDown();
}
BENCHMARK(BM_BusyFramePrimitives)->Unit(benchmark::kMicrosecond);

void BM_BusyFramePrimitivesPlain(benchmark::State& state) {
    startRunningGame();
    for (auto _ : state) {
        drawBusyFrame<true>();
        benchmark::DoNotOptimize(frameBuffer[0]);
    }
    shutDown();
}
BENCHMARK(BM_BusyFramePrimitivesPlain)->Unit(benchmark::kMicrosecond);

// Castles on every cell of the view, three or four to a cell, on the
// party's level.
void buildThousandCastles() {
    for (int s = 0; s < structureCapacity; ++s) {
        Structure& castle = structures[s];
        castle.inUse = 1;
        castle.level = static_cast<uint16_t>(game.viewLevel);
        castle.x = static_cast<uint16_t>(game.viewX + s % 20);
        castle.y = static_cast<uint16_t>(game.viewY + (s / 20) % 15);
        castle.structureKind = castleKind;
        castle.picture = 407;
    }
}

void BM_ThousandCastlesFrame(benchmark::State& state) {
    startRunningGame();
    buildThousandCastles();
    for (auto _ : state) {
        beginFrame();
        gameFrame();
        benchmark::DoNotOptimize(frameBuffer[0]);
    }
    shutDown();
}
BENCHMARK(BM_ThousandCastlesFrame)->Unit(benchmark::kMicrosecond);

void BM_ThousandCastlesDrawing(benchmark::State& state) {
    startRunningGame();
    buildThousandCastles();
    for (auto _ : state) {
        beginFrame();
        drawGameScreen();
        benchmark::DoNotOptimize(frameBuffer[0]);
    }
    shutDown();
}
BENCHMARK(BM_ThousandCastlesDrawing)->Unit(benchmark::kMicrosecond);
}  // namespace
