#include "core/view_keys.h"

#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "core/blocks.h"
#include "core/save_commands.h"
#include "persist/save_slots.h"
#include "platform/platform.h"
#include "render/game_window.h"
#include "render/map_view.h"
#include "world/surface.h"

namespace {
// Ctrl+S / Ctrl+L with slot digits save and load the game, every held digit
// in turn. The second's pause after each chord, digit or not, keeps a held
// chord from acting on every frame.
void handleSaveAndLoadChords() {
    if (keyDown('S') && keyDown(vkControl)) {
        for (int slot = 1; slot <= 9; ++slot)
            if (keyDown(vk0 + slot)) saveSlot(slot);
        pauseGame(1000);
    }
    if (keyDown('L') && keyDown(vkControl)) {
        bool loadTried = false;
        for (int slot = 1; slot <= 9; ++slot) {
            if (!keyDown(vk0 + slot)) continue;
            loadSlot(slot);
            loadTried = true;
        }
        // The view is not part of a save: it goes to the first party member.
        if (loadTried) centreViewOn(0);
        pauseGame(1000);
    }
}

void centreOnPressedPartyMember() {
    if (!keyDown(vkBackspace)) return;
    for (int member = 0; member < partySize; ++member)
        if (keyDown(vk0 + member)) centreViewOn(member);
    pauseGame(100);
}

void handleWindowKeys() {
    for (int scale = 1; scale <= 5; ++scale) {
        if (!keyDown(vkF1 + scale - 1)) continue;
        closeGameWindow();
        settings.windowScale = scale;
        openGameWindow();
    }
    if (keyDown('M')) moveWindowToPointer();
}
}  // namespace

void centreViewOn(int unit) {
    game.viewX = units[unit].x - 10;
    game.viewY = units[unit].y - 7;
    game.viewLevel = units[unit].level;
    if (game.viewX < 0) game.viewX = 0;
    if (game.viewY < 0) game.viewY = 0;
    // These bounds lie one cell beyond the frame's clamp, which settles the
    // view at the next game frame.
    if (game.viewX > mapSize - viewColumns + 1) game.viewX = mapSize - viewColumns - 1;
    if (game.viewY > mapSize - viewRows + 1) game.viewY = mapSize - viewRows - 1;
    if (game.viewLevel > levelCount - 1) game.viewLevel = levelCount - 1;
}

void handleViewAndFileKeys() {
    // With the inventory open the keypad turns its pages instead.
    if (keyDown(vkKeypadPlus) && game.inventoryOpen == 0) {
        if (game.viewLevel < levelCount - 1) ++game.viewLevel;
        pauseGame(380);
    }
    if (keyDown(vkKeypadMinus) && game.inventoryOpen == 0) {
        // A void surface is never shown this way: from level 0 it goes to 1.
        // A world that has one shows it below level 1.
        const int lowest = surfaceExists() ? 0 : 1;
        game.viewLevel = game.viewLevel - 1 < lowest ? lowest : game.viewLevel - 1;
        pauseGame(380);
    }
    // While the title menu is open, Up and Down move its highlight instead.
    if (settings.menuSelection == 0) {
        if (keyDown(vkUp) && ++game.viewY > mapSize - viewRows) game.viewY = mapSize - viewRows;
        if (keyDown(vkDown) && --game.viewY < 0) game.viewY = 0;
        if (keyDown(vkRight) && ++game.viewX > mapSize - viewColumns) game.viewX = mapSize - viewColumns;
        if (keyDown(vkLeft) && --game.viewX < 0) game.viewX = 0;
    }
    clampView();
    if (game.inGame == 1) {
        handleSaveAndLoadChords();
        centreOnPressedPartyMember();
    }
    handleWindowKeys();
}
