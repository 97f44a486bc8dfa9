#include "core/view_keys.h"

#include "core/blocks.h"
#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "persist/save_slots.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "render/map_view.h"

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
    for (int member = 0; member <= 6; ++member)
        if (keyDown(vk0 + member)) centreViewOn(member);
    pauseGame(100);
}

void handleWindowKeys() {
    for (int scale = 1; scale <= 5; ++scale) {
        if (!keyDown(vkF1 + scale - 1)) continue;
        closeGameWindow();
        windowScale = scale;
        openGameWindow("ORV", scale * screenWidth, scale * screenHeight, 16, fullscreen);
    }
    if (keyDown('M')) moveWindowToPointer();
}
}  // namespace

void centreViewOn(int unit) {
    viewX = units[unit].x - 10;
    viewY = units[unit].y - 7;
    viewLevel = units[unit].level;
    if (viewX < 0) viewX = 0;
    if (viewY < 0) viewY = 0;
    // These bounds lie one cell beyond the frame's clamp, which settles the
    // view at the next game frame.
    if (viewX > mapSize - viewColumns + 1) viewX = mapSize - viewColumns - 1;
    if (viewY > mapSize - viewRows + 1) viewY = mapSize - viewRows - 1;
    if (viewLevel > 9) viewLevel = 9;
}

void handleViewAndFileKeys() {
    // With the inventory open the keypad turns its pages instead.
    if (keyDown(vkKeypadPlus) && inventoryOpen == 0) {
        if (viewLevel < levelCount - 1) ++viewLevel;
        pauseGame(380);
    }
    if (keyDown(vkKeypadMinus) && inventoryOpen == 0) {
        // The surface is never shown this way: from level 0 it goes to 1.
        viewLevel = viewLevel - 1 < 1 ? 1 : viewLevel - 1;
        pauseGame(380);
    }
    // While the title menu is open, Up and Down move its highlight instead.
    if (menuSelection == 0) {
        if (keyDown(vkUp) && ++viewY > mapSize - viewRows) viewY = mapSize - viewRows;
        if (keyDown(vkDown) && --viewY < 0) viewY = 0;
        if (keyDown(vkRight) && ++viewX > mapSize - viewColumns) viewX = mapSize - viewColumns;
        if (keyDown(vkLeft) && --viewX < 0) viewX = 0;
    }
    clampView();
    if (inGame == 1) {
        handleSaveAndLoadChords();
        centreOnPressedPartyMember();
    }
    handleWindowKeys();
}
