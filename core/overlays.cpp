#include "core/overlays.h"

#include <algorithm>
#include <cstring>

#include "base/config.h"
#include "base/event_log.h"
#include "base/frame_buffers.h"
#include "base/game_state.h"
#include "base/kept_records.h"
#include "base/tables.h"
#include "base/view.h"
#include "platform/platform.h"
#include "render/draw.h"
#include "render/game_window.h"
#include "render/images.h"
#include "render/text.h"

Overlays overlays;
namespace {
// A replay that goes back shows the panels as the player had them then.
[[maybe_unused]] const bool overlaysKept = keepWithSnapshots(overlays);
}  // namespace

// Two columns: the keys in the large font's first eleven places, what they
// do in the rest; 38 places fill the panel.
const HelpLine helpLines[helpLineCount] = {
    {"Escape", "menu; Up Down and Return", {vkEscape, vkUp, vkDown, vkReturn}},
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
    {"Arrows", "scroll the view", {vkLeft, vkRight, vkUp, vkDown}},
    {"Ctrl S/L n", "save / load slot n (1-9)", {vkControl, 'S', 'L'}},
    {"Bksp 0-6", "centre on that member", {vkBackspace}},
    {"F1-5 M F11", "size, move, fullscreen", {'M'}},
    {"F6-F8  F9", "mute, sound down, up; keys", {}},
};
// The last line where no keys screen opens (the page).
const HelpLine soundKeysLine = {"F6-F8", "mute, sound down, up", {}};

const HelpLine& helpLineShown(int line) {
    return line == helpLineCount - 1 && keysScreen.lines.empty() ? soundKeysLine : helpLines[line];
}

const GameKeyLine gameKeyLines[gameKeyLineCount] = {
    {vkEscape, "Menu"}, {vkReturn, "Menu choice"}, {vkUp, "Up"}, {vkDown, "Down"},
    {vkLeft, "Left"}, {vkRight, "Right"}, {'S', "Stairs, save"}, {'P', "Pool gold"},
    {'R', "Recall"}, {'I', "Inventory"}, {'C', "Spell list"}, {vkSpace, "Cast spell"},
    {vkControl, "Ctrl"}, {'B', "Castle (Ctrl)"}, {'L', "Load (Ctrl)"}, {vkBackspace, "Centre on"},
    {vkKeypadPlus, "Page, level +"}, {vkKeypadMinus, "Page, level -"}, {vkKeypadMultiply, "Merchant +"},
    {vkKeypadDivide, "Merchant -"}, {'H', "Help"}, {vkTab, "Event log"}, {'M', "Move window"},
    {vkF1, "Scale 1"}, {vkF2, "Scale 2"}, {vkF3, "Scale 3"}, {vkF4, "Scale 4"}, {vkF5, "Scale 5"},
    {'0', "Digit 0"}, {'1', "Digit 1"}, {'2', "Digit 2"}, {'3', "Digit 3"}, {'4', "Digit 4"},
    {'5', "Digit 5"}, {'6', "Digit 6"}, {'7', "Digit 7"}, {'8', "Digit 8"}, {'9', "Digit 9"},
};

static_assert(gameKeyLineCount <= 2 * keysScreenRows, "the keys screen holds two columns");

std::vector<int> gameKeys() {
    std::vector<int> keys;
    for (const GameKeyLine& line : gameKeyLines) keys.push_back(line.key);
    return keys;
}

namespace {
std::string whatKeyDoes(int key) {
    for (const GameKeyLine& line : gameKeyLines)
        if (line.key == key) return line.does;
    return virtualKeyName(key);
}
}  // namespace

std::string keysScreenSays(const KeysScreen& screen) {
    if (screen.waiting && screen.selected >= 0 && screen.selected < static_cast<int>(screen.lines.size()))
        return "Press the new key for " + whatKeyDoes(screen.lines[screen.selected]) + ". Esc keeps it.";
    const BindingOutcome& said = screen.said;
    const std::string does = whatKeyDoes(said.virtualKey), other = whatKeyDoes(said.other);
    switch (said.kind) {
        case BindingOutcome::none: return said.virtualKey ? does + " kept as it was." : "";
        case BindingOutcome::bound: return said.key + " is now " + does + ".";
        case BindingOutcome::taken: return said.key + " is now " + does + "; " + other + " keeps " + said.otherKeys + ".";
        case BindingOutcome::swapped: return said.key + " is now " + does + "; " + other + " took " + said.otherKeys + ".";
        case BindingOutcome::stranded: return said.key + " is now " + does + "; " + other + " has no key!";
        case BindingOutcome::already: return said.key + " is " + does + " already.";
        case BindingOutcome::usual: return does + " is back on " + said.otherKeys + ".";
        case BindingOutcome::refused: return "That key cannot be kept in the settings file.";
    }
    return "";
}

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

// A bound key's name as short as the help can write it: "Left Shift" is "LShift".
std::string shortBoundName(std::string name) {
    static const char* const words[][2] = {{"Left ", "L"}, {"Right ", "R"}, {"Keypad ", "Kp"}};
    for (const auto& word : words)
        for (size_t at = name.find(word[0]); at != std::string::npos; at = name.find(word[0], at))
            name.replace(at, std::strlen(word[0]), word[1]);
    return name;
}
}  // namespace

std::string helpKeysInForce(const HelpLine& line) {
    bool rebound = false;
    for (int key : line.answers) rebound = rebound || boundKeyLabel(key);
    if (!rebound) return line.keys;
    // Written whole: a key cut off would tell the player a binding that is not there.
    std::string keys;
    for (int key : line.answers) {
        if (key == 0) continue;
        const char* bound = boundKeyLabel(key);
        keys += (keys.empty() ? "" : " ") + (bound ? shortBoundName(bound) : std::string(shortKeyName(key)));
    }
    return keys;
}

namespace {
constexpr int helpKey = 'H';
constexpr int largeAdvance = 8;
constexpr int largePitch = 12;
constexpr int smallPitch = 10;
constexpr int keyColumn = 11;  // large-font places given to the keys
constexpr int helpPlaces = 38;  // large-font places across the panel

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
        const HelpLine& shown = helpLineShown(line);
        const std::string keys = helpKeysInForce(shown);
        formatText("%s", keys.c_str());
        drawTextLarge(helpTextLeft, y, 150, 210, 255);
        // Keys longer than their column push what they do along, cut at the panel's edge.
        const int doesColumn = std::max(keyColumn, static_cast<int>(keys.size()) + 1);
        formatText("%.*s", std::max(0, helpPlaces - doesColumn), shown.does);
        drawTextLarge(helpTextLeft + doesColumn * largeAdvance, y, 235, 235, 235);
    }
}

// The part of textLine that fits in `width` pixels of the small font.
void fitText(int width) {
    for (size_t length = std::strlen(textLine); length > 0 && textWidth() > width; --length) textLine[length - 1] = 0;
}

void fillRows(int left, int bottom, int right, int top, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = bottom; y <= top; ++y)
        for (int x = left; x <= right; ++x) {
            uint8_t* p = frameBuffer + (x + y * screenWidth) * 3;
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
}

constexpr Panel keysPanel = {2, 2, screenWidth - 3, screenHeight - 3};
constexpr int keysNameWidth = 70;  // the column of what a key does

void drawKeysScreen(const KeysScreen& screen) {
    // Darker than the help: nothing of the game shows through the lines.
    darkenPanel(keysPanel);
    darkenPanel(keysPanel);
    formatText("KEYS");
    drawText(keysScreenLeft, keysScreenTopLine + 14, 255, 220, 90);
    formatText("F9 or Esc closes; the game sees no key meanwhile");
    drawText(keysScreenLeft + 30, keysScreenTopLine + 14, 160, 160, 180);
    for (int line = 0; line < static_cast<int>(screen.lines.size()); ++line) {
        int left = 0, baseline = 0;
        keysScreenLinePlace(line, left, baseline);
        const bool picked = line == screen.selected;
        if (picked) {
            const uint8_t red = screen.waiting ? 120 : 40;
            fillRows(left - 2, baseline - 8, left + keysScreenColumnWidth - 6, baseline + 1, red, 40, screen.waiting ? 30 : 110);
        }
        formatText("%s", whatKeyDoes(screen.lines[line]).c_str());
        fitText(keysNameWidth - 4);
        drawText(left, baseline, 235, 235, 235);
        const bool shown = line < static_cast<int>(screen.keysShown.size());
        formatText("%s", picked && screen.waiting ? "press a key" : shown ? screen.keysShown[line].c_str() : "");
        fitText(keysScreenColumnWidth - keysNameWidth - 8);
        drawText(left + keysNameWidth, baseline, 150, 210, 255);
    }
    const int bottomLine = keysScreenTopLine - keysScreenRows * keysScreenPitch - 1;
    formatText("%s", keysScreenSays(screen).c_str());
    fitText(keysPanel.right - keysPanel.left - 8);
    drawText(keysScreenLeft, bottomLine, 255, 220, 90);
    formatText("Arrows: pick  Return or click: new key  Bksp: usual keys");
    fitText(keysPanel.right - keysPanel.left - 8);
    drawText(keysScreenLeft, bottomLine - keysScreenPitch, 160, 160, 180);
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

// A replay's line across the top, over everything else: it belongs to the
// viewer, not to the session shown.
constexpr Panel playbackPanel = {0, screenHeight - 12, screenWidth - 1, screenHeight - 1};

void drawPlaybackLine() {
    darkenPanel(playbackPanel);
    formatText("%s", playbackLine().c_str());
    drawText(playbackPanel.left + 4, playbackPanel.top - 2, 255, 220, 90);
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
    return overlays.enabled && (overlays.helpShown || overlays.logShown || carriedItemShown() || refusalShown() ||
                                shownKeysScreen() || !playbackLine().empty());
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
    // The keys screen stands alone over the game's frame.
    if (const KeysScreen* keys = shownKeysScreen()) {
        drawKeysScreen(*keys);
    } else {
        if (refusalShown()) drawRefusal();
        if (overlays.logShown) drawLog();
        if (overlays.helpShown) drawHelp();
        if (carriedItemShown()) drawCarriedItem();
    }
    if (!playbackLine().empty()) drawPlaybackLine();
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
