#include "core/main_loop.h"

#include <cstring>

#include "core/blocks.h"
#include "core/config.h"
#include "core/game_state.h"
#include "core/world.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "render/map_view.h"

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
    if (message == messageQuit) quitRequested = 1;
    // The close request opens the title menu instead of quitting.
    if (message == messageClose) menuSelection = 1;
    return 1;
}

void beginFrame() {
    clearGraphicsContext();
    // The pick ids first: the frame buffer, cleared last, is then still in
    // the cache when the frame is drawn into it.
    std::memset(pickBuffer, 0, sizeof(int32_t) * screenWidth * screenHeight);
    std::memset(frameBuffer, 0, screenWidth * screenHeight * 3);
    ++frameCounter;
}

void clampView() {
    if (viewY > mapSize - viewRows) viewY = mapSize - viewRows;
    if (viewY < 0) viewY = 0;
    if (viewX > mapSize - viewColumns) viewX = mapSize - viewColumns;
    if (viewX < 0) viewX = 0;
}

void gameFrame() {
    if (inGame) {
        clampView();
        drawMapView();
        drawStatusAndPanel();
    }
    if (frameCounter % 30 == 1) advanceLevels();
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
    if (frameCounter % 30 == 1) {
        behaviourSelfCare();
        behaviourSeek();
        behaviourMoveAndFight();
    }
    regenerate();
}

int gameMain() {
    startUp();
    resetWorld();
    if (hookAfterStartUp) hookAfterStartUp();
    fullscreen = 0;
    openGameWindow("ORV", windowScale * screenWidth, windowScale * screenHeight, 16, 0);
    while (!quitRequested) {
        while (pumpMessages()) {
        }
        beginFrame();
        gameFrame();
        presentFrame();
        handleViewAndFileKeys();
    }
    if (hookAfterLoop) hookAfterLoop();
    closeGameWindow();
    shutDown();
    return 0;
}
