#include "core/overlays.h"

#include <cstring>

#include "base/config.h"
#include "base/event_log.h"
#include "base/frame_buffers.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "base/view.h"
#include "platform/platform.h"
#include "render/draw.h"
#include "render/game_window.h"
#include "render/images.h"
#include "render/text.h"

Overlays overlays;

// Two columns: the keys in the large font's first eleven places, what they
// do in the rest; 38 places fill the panel.
const HelpLine helpLines[helpLineCount] = {
    {"Escape", "menu; Up Down and Return", {vkEscape, vkUp, vkReturn}},
    {"Left btn", "select a member or unit", {vkMouseLeft}},
    {"Right btn", "walk there, attack monster", {vkMouseRight}},
    {"S", "stairs, then use the cell", {'S'}},
    {"P  R", "pool gold, recall (100 GP)", {'P', 'R'}},
    {"I", "inventory and merchant", {'I'}},
    {"Slot click", "take, put, wear, buy, sell", {vkMouseLeft}},
    {"+ - (= -)", "inventory page or level", {vkKeypadPlus, vkKeypadMinus}},
    {"* / (] [)", "merchant page", {vkKeypadMultiply, vkKeypadDivide}},
    {"C  1-9", "spell list, choose a spell", {'C'}},
    {"Space/Mid", "cast the chosen spell", {vkSpace, vkMouseMiddle}},
    {"Ctrl B", "place a castle", {vkControl, 'B'}},
    {"Arrows", "scroll the view", {vkLeft, vkRight, vkUp}},
    {"Ctrl S/L n", "save / load slot n (1-9)", {vkControl, 'S', 'L'}},
    {"Bksp 0-6", "centre on that member", {vkBackspace}},
    {"F1-5 M F11", "size, move, fullscreen", {'M'}},
    {"F6 F7 F8", "mute, sound down, up", {}},
};

namespace {
// The help's own short names of the keys a line keeps when another of its keys is bound.
const char* shortKeyName(int key) {
    switch (key) {
        case vkControl: return "Ctrl";
        case vkBackspace: return "Bksp";
        case vkMouseLeft: return "Lbtn";
        case vkMouseRight: return "Rbtn";
        case vkMouseMiddle: return "Mid";
        default: return virtualKeyName(key);
    }
}
}  // namespace

std::string helpKeysInForce(const HelpLine& line) {
    bool rebound = false;
    for (int key : line.answers) rebound = rebound || boundKeyLabel(key);
    if (!rebound) return line.keys;
    std::string keys;
    for (int key : line.answers) {
        if (key == 0) continue;
        const char* bound = boundKeyLabel(key);
        keys += (keys.empty() ? "" : " ") + std::string(bound ? bound : shortKeyName(key));
    }
    return keys.substr(0, 10);
}

namespace {
constexpr int helpKey = 'H';
constexpr int largeAdvance = 8;
constexpr int largePitch = 12;
constexpr int smallPitch = 10;
constexpr int keyColumn = 11;  // large-font places given to the keys

struct Panel {
    int left, bottom, right, top;  // inclusive pixel bounds, y upward
};
// Nearly the whole frame: a title and the seventeen lines of the help.
constexpr Panel helpPanel = {2, 16, screenWidth - 3, screenHeight - 3};
constexpr int helpTextLeft = helpPanel.left + 6;
constexpr int helpTextTop = helpPanel.top - 2;  // the first line's baseline: ink on the rows below
// Above the status lines, as tall as the title and the kept events (at
// least one line), newest at the bottom.
constexpr int logPanelBottom = 36;
Panel logPanelFor(int lines) { return {2, logPanelBottom, screenWidth - 3, logPanelBottom + 4 + (lines + 1) * smallPitch}; }

uint8_t shownFrame[screenWidth * screenHeight * 3];

bool carriedItemShown() {
    return game.inventoryOpen == 1 && game.handFull == 1 && items[handSlot].picture != 0 &&
           insideFrame(pointerX(), pointerY());
}

// Dims what lies under the panel and frames it.
void darkenPanel(const Panel& panel) {
    for (int y = panel.bottom; y <= panel.top; ++y)
        for (int x = panel.left; x <= panel.right; ++x) {
            uint8_t* p = frameBuffer + (x + y * screenWidth) * 3;
            p[0] = static_cast<uint8_t>(p[0] / 5);
            p[1] = static_cast<uint8_t>(p[1] / 5);
            p[2] = static_cast<uint8_t>(p[2] / 5 + 16);
        }
    drawLine(panel.left, panel.bottom, panel.right, panel.bottom, 110, 110, 150);
    drawLine(panel.left, panel.top, panel.right, panel.top, 110, 110, 150);
    drawLine(panel.left, panel.bottom, panel.left, panel.top, 110, 110, 150);
    drawLine(panel.right, panel.bottom, panel.right, panel.top, 110, 110, 150);
}

void drawHelp() {
    darkenPanel(helpPanel);
    formatText("CONTROLS     H: close  Tab: log");
    drawTextLarge(helpTextLeft, helpTextTop, 255, 220, 90);
    for (int line = 0; line < helpLineCount; ++line) {
        const int y = helpTextTop - (line + 1) * largePitch;
        formatText("%s", helpKeysInForce(helpLines[line]).c_str());
        drawTextLarge(helpTextLeft, y, 150, 210, 255);
        formatText("%s", helpLines[line].does);
        drawTextLarge(helpTextLeft + keyColumn * largeAdvance, y, 235, 235, 235);
    }
}

void drawLog() {
    const int kept = eventCount() < eventLogLines ? eventCount() : eventLogLines;
    const Panel panel = logPanelFor(kept > 0 ? kept : 1);
    darkenPanel(panel);
    // A small-font line drawn at y puts its ink on rows y + 1 down to y - 7.
    const int left = panel.left + 4;
    const int titleY = panel.top - 3;
    formatText("EVENTS   (Tab closes)");
    drawText(left, titleY, 255, 220, 90);
    if (kept == 0) {
        formatText("Nothing has happened yet.");
        drawText(left, titleY - smallPitch, 180, 180, 180);
    }
    for (int back = 0; back < kept; ++back) {
        formatText("%s", eventLine(back));
        const uint8_t shade = back == 0 ? 255 : 190;
        drawText(left, titleY - (kept - back) * smallPitch, shade, shade, shade);
    }
}

// Hangs below and right of the pointer, clear of the cross-hair and of the
// tooltips, which the inventory draws above it.
void drawCarriedItem() {
    const int picture = items[handSlot].picture;
    const int height = picture < imageCapacity ? images[picture].height : 0;
    drawSprite(pointerX() + 4, pointerY() - 4 - height, picture);
}

bool refusalShown() {
    const int32_t age = game.frameCounter - overlays.refusedFrame;
    return overlays.refusedFrame >= 0 && age >= 0 && age < refusalFrames && overlays.refusedLevel == game.viewLevel &&
           game.inGame;
}

// A red cross in the cell's square, where it lies in the view now.
void drawRefusal() {
    const int left = (overlays.refusedX - game.viewX) * tileSize;
    const int bottom = (overlays.refusedY - game.viewY) * tileSize;
    const int right = left + tileSize - 3, top = bottom + tileSize - 3;
    for (int shift = 0; shift < 2; ++shift) {
        drawLine(left + 2 + shift, bottom + 2, right + shift, top, 240, 40, 30);
        drawLine(left + 2 + shift, top, right + shift, bottom + 2, 240, 40, 30);
    }
}

bool freshPress(int key, bool& wasDown) {
    const bool down = keyDown(key) != 0;
    const bool fresh = down && !wasDown;
    wasDown = down;
    return fresh;
}
}  // namespace

void readOverlayKeys() {
    if (!overlays.enabled) return;
    if (freshPress(helpKey, overlays.helpKeyWasDown)) overlays.helpShown = !overlays.helpShown;
    if (freshPress(vkTab, overlays.logKeyWasDown)) overlays.logShown = !overlays.logShown;
}

void noteRefusedWalk(int x, int y, int level) {
    overlays.refusedX = x;
    overlays.refusedY = y;
    overlays.refusedLevel = level;
    overlays.refusedFrame = game.frameCounter;
}

bool overlaysHaveSomething() {
    return overlays.enabled && (overlays.helpShown || overlays.logShown || carriedItemShown() || refusalShown());
}

const uint8_t* composeOverlays() {
    if (!overlaysHaveSomething()) return frameBuffer;
    // The drawing primitives write through frameBuffer and textLine: both are
    // lent to the copy and given back, so the game sees neither change.
    uint8_t* const gameFrame = frameBuffer;
    char gameText[sizeof(textLine)];
    std::memcpy(gameText, textLine, sizeof(textLine));
    std::memcpy(shownFrame, gameFrame, sizeof(shownFrame));
    frameBuffer = shownFrame;
    if (refusalShown()) drawRefusal();
    if (overlays.logShown) drawLog();
    if (overlays.helpShown) drawHelp();
    if (carriedItemShown()) drawCarriedItem();
    frameBuffer = gameFrame;
    std::memcpy(textLine, gameText, sizeof(textLine));
    return shownFrame;
}

void presentWithOverlays() {
    const uint8_t* shown = composeOverlays();
    if (shown == frameBuffer) {
        presentFrame();
        return;
    }
    uint8_t* const gameFrame = frameBuffer;
    frameBuffer = shownFrame;
    presentFrame();
    frameBuffer = gameFrame;
}
