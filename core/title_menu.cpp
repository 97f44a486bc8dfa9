// The title menu: shown over a grey screen before the first game and over
// the running game when Escape opens it. Two items start a world, two pick
// the wall-gap variant, the last one quits.
#include "base/config.h"
#include "base/game_state.h"
#include "base/random.h"
#include "core/blocks.h"
#include "core/new_game.h"
#include "platform/platform.h"
#include "render/draw.h"
#include "render/text.h"

namespace {
struct MenuItem {
    const char* text;
    int x, y;
};

constexpr MenuItem menuItems[5] = {
    {"Start Game (Gen. 0-9)", 70, 132},
    {"Start Game (Gen. 0-255)", 70, 118},
    {"Select OLD1", 70, 104},
    {"Select OLD2", 70, 90},
    {"Quit Game", 120, 76},
};

// The maker's two lines under the title menu: what the game is and who made
// it. The version comes from the build.
constexpr const char* makerLines[2] = {
    "ORV " ORV_VERSION " - a dungeon adventure for the Linux desktop",
    "Made by the ORV developers, 2026: every picture, sound and font our own",
};

// Whether an unhighlighted item shows white; the variant not chosen is grey.
bool itemLit(int item) {
    if (item == 3) return settings.wallGapAttempts != oldTwoGapAttempts;
    if (item == 4) return settings.wallGapAttempts != oldOneGapAttempts;
    return true;
}

void drawMenu() {
    formatText("Welcome to VARNOTHR017");
    drawTextLarge(40, 146, 255, 255, 255);
    for (int item = 1; item <= 5; ++item) {
        const MenuItem& entry = menuItems[item - 1];
        formatText("%s", entry.text);
        if (item == settings.menuSelection)
            drawTextLarge(entry.x, entry.y, 255, 255, 0);
        else if (itemLit(item))
            drawTextLarge(entry.x, entry.y, 255, 255, 255);
        else
            drawTextLarge(entry.x, entry.y, 198, 198, 198);
    }
}

void startMenuWorld(int seedRange) {
    // The seed itself comes from the calendar; resetWorld draws nothing.
    seedRandom(static_cast<uint32_t>(calendarSeconds()));
    startWorld(randomBelow(seedRange));
    // Closed now, so a Return still held does not start another world.
    settings.menuSelection = 0;
    stopSound();
}
}  // namespace

void titleMenuBlock() {
    if (keyDown(vkEscape) && game.castlePlacing == 0) {
        if (game.inGame == 1) settings.menuSelection = settings.menuSelection == 0 ? 1 : 0;
        pauseGame(380);
    }
    if (settings.menuSelection == 0) return;
    if (keyDown(vkUp)) {
        if (settings.menuSelection > 1) --settings.menuSelection;
        pauseGame(220);
    }
    if (keyDown(vkDown)) {
        if (settings.menuSelection < 5) ++settings.menuSelection;
        pauseGame(220);
    }
    if (game.inGame == 0) {
        fillFrame(128, 128, 128);
        formatText("%s", makerLines[0]);
        drawText(10, 16, 255, 255, 255);
        formatText("%s", makerLines[1]);
        drawText(10, 8, 255, 255, 255);
    }
    drawMenu();
    if (!keyDown(vkReturn)) return;
    switch (settings.menuSelection) {
        case 1: startMenuWorld(10); break;
        case 2: startMenuWorld(256); break;
        case 3: settings.wallGapAttempts = oldOneGapAttempts; break;
        case 4: settings.wallGapAttempts = oldTwoGapAttempts; break;
        case 5: game.quitRequested = 1; break;
        default: break;
    }
}
