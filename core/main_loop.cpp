#include "core/main_loop.h"

#include <cstring>

#include "base/bounds.h"
#include "base/config.h"
#include "base/frame_buffers.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "core/blocks.h"
#include "core/overlays.h"
#include "core/startup.h"
#include "platform/platform.h"
#include "render/game_window.h"
#include "render/map_view.h"
#include "rules/behaviour.h"

namespace {
GameHook hookAfterStartUp = nullptr;
GameHook hookAfterLoop = nullptr;
}  // namespace

void setGameHooks(GameHook afterStartUp, GameHook afterLoop) {
    hookAfterStartUp = afterStartUp;
    hookAfterLoop = afterLoop;
}

int pumpMessages() {
    int message = currentPlatform().takeMessage();
    if (message == messageNone) return 0;
    if (message == messageQuit) game.quitRequested = 1;
    // The close request opens the title menu instead of quitting.
    if (message == messageClose) settings.menuSelection = 1;
    return 1;
}

void beginFrame() {
    clearGraphicsContext();
    // The pick ids first: the frame buffer, cleared last, is then still in
    // the cache when the frame is drawn into it.
    std::memset(pickBuffer, 0, sizeof(int32_t) * screenWidth * screenHeight);
    std::memset(frameBuffer, 0, screenWidth * screenHeight * 3);
    // Stops, rather than wrapping, long after any real play.
    if (game.frameCounter < lastFrame) ++game.frameCounter;
}

void drawGameScreen() {
    clampView();
    drawMapView();
    drawStatusAndPanel();
}

void gameFrame() {
    if (game.inGame) drawGameScreen();
    if (game.frameCounter % 30 == 1) advanceLevels();
    castlePlacementBlock();
    stairsAndUseBlock();
    castleRest();
    weaponCursorBlock();
    inventoryBlock();
    titleMenuBlock();
    castingBlock();
    mapSelectionBlock();
    poolGoldBlock();
    moveOrderBlock();
    recallBlock();
    // Tested again: the menu block may have started a new game and reset the counter.
    if (game.frameCounter % 30 == 1) {
        behaviourSelfCare();
        behaviourSeek();
        behaviourMoveAndFight();
    }
    regenerate();
}

void loopPass() {
    while (pumpMessages()) {
    }
    beginFrame();
    gameFrame();
    readOverlayKeys();
    presentWithOverlays();
    handleViewAndFileKeys();
}

int gameMain() {
    startUp();
    resetWorld();
    if (hookAfterStartUp) hookAfterStartUp();
    settings.fullscreen = 0;
    openGameWindow();
    while (!game.quitRequested) loopPass();
    if (hookAfterLoop) hookAfterLoop();
    closeGameWindow();
    shutDown();
    return 0;
}
