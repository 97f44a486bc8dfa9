// The browser backend: the game in a page. The frame goes to a <canvas>,
// keys and buttons come from the page's events, pauses and the frame pace
// are emscripten_sleep (the loop runs under Asyncify, so it stays as it is),
// sounds go through Web Audio, message boxes are an overlay of the page and
// the save slots live in the browser's IndexedDB, one record a slot. A hidden
// page plays no turns. The page's own scripts (web/*.js) do the browser's
// half of each of these.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/config.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/pointer_frame.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_keys.h"

// The page's half. Each call hands straight on to the page script.
EM_JS(void, pagePresent, (const uint8_t* rgb, int width, int height), {
    Module.orvPage.present(rgb, width, height);
});
EM_JS(void, pageSetCanvasSize, (int width, int height), { Module.orvPage.setCanvasSize(width, height); });
EM_JS(void, pagePlaySound, (const char* path, int turn), {
    Module.orvPage.playSound(UTF8ToString(path), turn);
});
EM_JS(void, pageStopSound, (int turn), { Module.orvPage.stopSound(turn); });
EM_JS(void, pageShowBox, (const char* text, const char* caption, int kind), {
    Module.orvPage.showBox(UTF8ToString(text), UTF8ToString(caption), kind);
});
EM_JS(int, pageBoxAnswer, (), { return Module.orvPage.boxAnswer(); });
EM_JS(void, pageLoadSlots, (const char* directory), { Module.orvPage.loadSlots(UTF8ToString(directory)); });
EM_JS(void, pageStoreSlot, (int slot, const char* path), { Module.orvPage.storeSlot(slot, UTF8ToString(path)); });
EM_JS(int, pageSlotsBusy, (), { return Module.orvPage.slotsBusy() ? 1 : 0; });
EM_JS(int, pageHidden, (), { return document.hidden ? 1 : 0; });
EM_JS(void, pageLoadRecordings, (const char* directory), { Module.orvPage.loadRecordings(UTF8ToString(directory)); });
EM_JS(void, pageGameEnded, (int turn, int status), { Module.orvPage.gameEnded(turn, status); });

namespace {
// Where the page's data file puts the pictures and sounds; the slots are
// its map/ directory, kept in IndexedDB.
constexpr int framesPerSecond = 60;
// In the test mode's fast run the loop still lets the page breathe this
// often, so the page stays responsive to the test that drives it.
constexpr double fastYieldMilliseconds = 50;
// How often a hidden page looks whether it is shown again.
constexpr unsigned hiddenLookMilliseconds = 100;

struct WebState {
    int keysDown[virtualKeyCount] = {};  // how many keys or buttons hold each
    // Read as down by the game since it went down: the page's on-screen keys
    // and taps let go once the game has seen them.
    bool keySeen[virtualKeyCount] = {};
    bool pointerInPage = false;
    int clientX = 0, clientY = 0;
    int canvasLeft = 0, canvasTop = 0, canvasRight = 0, canvasBottom = 0;
    int turn = 0;
    bool turnOpen = false;  // a turn has begun and not yet been presented
    // The test mode: a fixed clock, a script for input, a turn limit.
    bool testMode = false;
    bool fast = false;
    int64_t fixedClock = 0;
    int turnLimit = 0;
    bool quitSent = false;
    std::vector<ScriptLine> script;
    size_t nextLine = 0;
    bool scriptKeys[virtualKeyCount] = {};
    bool scriptPointerSet = false;
    int scriptX = 0, scriptY = 0;
    double paceStart = 0;
    int64_t pacedFrames = -1;  // frames since paceStart; -1 before the first
    double lastYield = 0;
    struct stat slotStats[10] = {};  // as last synced, slot 1 .. 9
    WebSlotPath slotPath = nullptr;
};

WebState state;

void applyScriptUpTo(int turn) {
    while (state.nextLine < state.script.size() && state.script[state.nextLine].turn <= turn) {
        const ScriptLine& line = state.script[state.nextLine++];
        if (line.kind == ScriptLine::pointer) {
            state.scriptPointerSet = true;
            state.scriptX = line.x;
            state.scriptY = line.y;
        } else {
            for (int key : line.keys) state.scriptKeys[key] = line.kind == ScriptLine::down;
        }
    }
}

int keyIsDown(int virtualKey) {
    if (virtualKey < 0 || virtualKey >= virtualKeyCount) return 0;
    if (state.testMode) return state.scriptKeys[virtualKey] ? 1 : 0;
    if (state.keysDown[virtualKey] <= 0) return 0;
    state.keySeen[virtualKey] = true;
    return 1;
}

// Off the canvas the pointer reads as one pixel left of and below it, which
// every caller rejects, as off the window.
bool pointerOverCanvas() {
    return state.pointerInPage && state.clientX >= state.canvasLeft && state.clientX < state.canvasRight &&
           state.clientY >= state.canvasTop && state.clientY < state.canvasBottom;
}

int webPointerX() {
    if (state.testMode) return state.scriptPointerSet ? state.scriptX : -1;
    if (!pointerOverCanvas()) return -1;
    return frameXFromScreen(state.clientX, state.canvasLeft, state.canvasRight);
}

int webPointerY() {
    if (state.testMode) return state.scriptPointerSet ? state.scriptY : -1;
    if (!pointerOverCanvas()) return -1;
    return frameYFromScreen(state.clientY, state.canvasTop, state.canvasBottom);
}

// The turns are counted as orv-tool run counts them: a turn begins with the
// first look at the queue after a frame was shown.
int takeMessage() {
    if (!state.turnOpen) {
        state.turnOpen = true;
        ++state.turn;
        if (state.testMode) applyScriptUpTo(state.turn);
        if (state.turnLimit > 0 && state.turn >= state.turnLimit && !state.quitSent) {
            state.quitSent = true;
            return messageQuit;
        }
    }
    return messageNone;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtime == b.st_mtime;
}

// Looks at a slot's file as it is in memory now; with `keep`, one that
// changed since the last look (a save, made whole under its own name and
// then put in place) is handed to the browser's store by itself, and kept
// there before the game goes on. Every save is followed by a pause, which
// looks. A slot the page wrote (an import, another tab's save) is looked at
// without keeping, as it is in the store already. Nothing is ever removed.
void lookAtSlot(int slot, bool keep) {
    if (!state.slotPath || slot < 1 || slot > 9) return;
    const std::string path = state.slotPath(slot);
    struct stat now = {};
    if (stat(path.c_str(), &now) != 0) now = {};
    const bool changed = !sameFile(now, state.slotStats[slot]);
    state.slotStats[slot] = now;
    if (!keep || !changed || now.st_ino == 0) return;
    pageStoreSlot(slot, path.c_str());
    while (pageSlotsBusy()) emscripten_sleep(10);
}

void letPageBreathe() {
    double now = emscripten_get_now();
    if (now - state.lastYield < fastYieldMilliseconds) return;
    state.lastYield = now;
    emscripten_sleep(0);
}

void pause(int milliseconds) {
    double end = emscripten_get_now() + milliseconds;
    for (int slot = 1; slot <= 9; ++slot) lookAtSlot(slot, true);
    if (state.fast) {
        letPageBreathe();
        return;
    }
    double left = end - emscripten_get_now();
    emscripten_sleep(left > 0 ? static_cast<unsigned>(left) : 0);
}

void webPlaySound(const char* path) { pagePlaySound(path ? path : "", state.turn); }
void webStopSound() { pageStopSound(state.turn); }

int messageBox(const char* text, const char* caption, int kind) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    // A scripted run answers as orv-tool run does: OK, or Yes.
    if (state.testMode) return 1;
    pageShowBox(text, caption, kind);
    int answer = -1;
    while ((answer = pageBoxAnswer()) < 0) emscripten_sleep(30);
    return answer;
}

int64_t seconds() { return state.testMode ? state.fixedClock : static_cast<int64_t>(time(nullptr)); }

// The canvas takes the window's size.
OpenedWindow openWindow(const char*, int scale, int, int fullscreen) {
    pageSetCanvasSize(scale * screenWidth, scale * screenHeight);
    return {1, scale, fullscreen};
}

// The last frame stays on the canvas.
void closeWindow() {}
void clearContext() {}

// The game's clock is its frame counter, so the page holds it to 60 frames a
// second; after a pause or a frame that ran long the lost time is not caught
// up. Every frame gives the browser its turn, which is when the canvas shows.
void holdFrameRate() {
    double now = emscripten_get_now();
    auto deadlineOf = [](int64_t frame) {
        return state.paceStart + static_cast<double>(frame) * 1000.0 / framesPerSecond;
    };
    if (state.pacedFrames < 0 || now > deadlineOf(state.pacedFrames + 2)) {
        state.paceStart = now;
        state.pacedFrames = 0;
    }
    ++state.pacedFrames;
    double left = deadlineOf(state.pacedFrames) - now;
    emscripten_sleep(left > 0 ? static_cast<unsigned>(left) : 0);
}

void present(const uint8_t* rgb, int) {
    pagePresent(rgb, screenWidth, screenHeight);
    state.turnOpen = false;
    // Hidden, the game stands at this frame; shown again it goes on from the
    // next turn at the normal pace, with nothing caught up.
    while (pageHidden()) emscripten_sleep(hiddenLookMilliseconds);
    if (state.fast)
        letPageBreathe();
    else
        holdFrameRate();
}

// A page cannot move itself under the pointer.
void moveWindowToPointer(int, int) {}
void showCursor() {}

}  // namespace

const Platform webPlatform = {
    keyIsDown, webPointerX, webPointerY, takeMessage, pause, webPlaySound, webStopSound,
    messageBox, seconds, openWindow, closeWindow, clearContext, present, moveWindowToPointer, showCursor,
};

bool webReadTestArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--fast") {
            state.fast = true;
            continue;
        }
        if (!value) {
            std::fprintf(stderr, "orv: %s needs a value\n", arg.c_str());
            return false;
        }
        ++i;
        state.testMode = true;
        if (arg == "--clock") {
            state.fixedClock = std::strtoll(value, nullptr, 10);
        } else if (arg == "--frames") {
            state.turnLimit = std::atoi(value);
            if (state.turnLimit < 1) return false;
        } else if (arg == "--script") {
            std::string text, error;
            if (!readWholeFile(value, text, inputScriptLimit, error) || !parseInputScript(text, state.script, error)) {
                std::fprintf(stderr, "orv: input script %s: %s\n", value, error.c_str());
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

bool webTestMode() { return state.testMode; }

void webKeepSlots(const std::string& directory, WebSlotPath slotPath) {
    state.slotPath = slotPath;
    pageLoadSlots(directory.c_str());
    while (pageSlotsBusy()) emscripten_sleep(10);
    for (int slot = 1; slot <= 9; ++slot) lookAtSlot(slot, false);
}

void webKeepRecordings(const std::string& directory) {
    pageLoadRecordings(directory.c_str());
    while (pageSlotsBusy()) emscripten_sleep(10);
}

void webGameEnded(int status) { pageGameEnded(state.turn, status); }

namespace {
// The event's code and key go into these two texts, then orvWebKey reads
// them. (Calls from the page go straight to the exports: Emscripten's ccall
// takes any call made while the loop sleeps for an asynchronous one.)
char keyTexts[2][64];
}  // namespace

// Called by the page's event handlers.
extern "C" {
EMSCRIPTEN_KEEPALIVE char* orvKeyText(int which) { return keyTexts[which & 1]; }
EMSCRIPTEN_KEEPALIVE int orvWebKey() { return boundVirtualKeyForWebKey(keyTexts[0], keyTexts[1]); }

EMSCRIPTEN_KEEPALIVE void orvKeyChanged(int virtualKey, int down) {
    if (virtualKey <= 0 || virtualKey >= virtualKeyCount) return;
    int& count = state.keysDown[virtualKey];
    count = down ? count + 1 : (count > 0 ? count - 1 : 0);
    if (down) state.keySeen[virtualKey] = false;
}

EMSCRIPTEN_KEEPALIVE int orvKeySeen(int virtualKey) {
    return virtualKey > 0 && virtualKey < virtualKeyCount && state.keySeen[virtualKey] ? 1 : 0;
}

// The page wrote a slot file itself (an import, another tab's save), which
// is in the browser's store already.
EMSCRIPTEN_KEEPALIVE void orvSlotWritten(int slot) { lookAtSlot(slot, false); }

// The virtual key of a key name of the input scripts ("Return", "B") put in
// the first key text; 0 for none. The page's on-screen keys are named so.
EMSCRIPTEN_KEEPALIVE int orvVirtualKeyNamed() {
    const int key = virtualKeyFromName(keyTexts[0]);
    return key > 0 ? key : 0;
}

// The page lost the focus: it hears no key let go now, so all are.
EMSCRIPTEN_KEEPALIVE void orvReleaseAllKeys() {
    for (int& count : state.keysDown) count = 0;
}

EMSCRIPTEN_KEEPALIVE void orvPointerMoved(int inPage, int clientX, int clientY) {
    state.pointerInPage = inPage != 0;
    state.clientX = clientX;
    state.clientY = clientY;
}

EMSCRIPTEN_KEEPALIVE void orvCanvasPlaced(int left, int top, int right, int bottom) {
    state.canvasLeft = left;
    state.canvasTop = top;
    state.canvasRight = right;
    state.canvasBottom = bottom;
}

EMSCRIPTEN_KEEPALIVE int orvTurn() { return state.turn; }

}

