/*
 * Drives the game loop without a real window, speaker or clock: input comes from a script or
 * direct setters, and what the game asks for is kept as events. The functions share one file-level
 * state. takeMessage opens a turn and applies the script lines due by then, the key and pointer
 * queries answer from the result, and present closes the turn so that the next takeMessage begins
 * another. parseInputScript turns script text into the ordered lines this loop consumes.
 */
#include "platform/headless.h"

#include <deque>
#include <sstream>

#include "base/config.h"

namespace {
// The member defaults are the fresh state, because headlessReset simply assigns a new value; a
// field added here needs a default to be reset with the rest.
struct HeadlessState {
    std::vector<ScriptLine> script;
    // Index of the first line not yet applied. It only moves forward while a script runs, so a
    // line takes effect once.
    size_t nextLine = 0;
    bool keys[virtualKeyCount] = {};
    bool pointerInside = false;
    int pointerFrameX = 0;
    int pointerFrameY = 0;
    int turn = 0;
    bool turnOpen = false;  // a turn has begun and not yet been presented
    int turnLimit = 0;
    // The turn count stays at or above the limit once it gets there; this mark keeps the quit
    // message from being sent again on later turns.
    bool quitSent = false;
    int64_t calendar = 0;
    int64_t virtualMilliseconds = 0;
    bool windowOpen = false;
    std::deque<int> queued;
    std::vector<HeadlessEvent> events;
    std::function<void(int, const uint8_t*)> onPresent;
    std::vector<uint8_t> lastFrame;
};

HeadlessState state;

// Stops at the first line that lies in the future, so the script must be sorted by turn: with
// turns 1, 3, 2 the last line would wait until turn 3.
void applyScriptUpTo(int turn) {
    while (state.nextLine < state.script.size() && state.script[state.nextLine].turn <= turn) {
        const ScriptLine& line = state.script[state.nextLine++];
        if (line.kind == ScriptLine::pointer) {
            state.pointerInside = true;
            state.pointerFrameX = line.x;
            state.pointerFrameY = line.y;
        } else {
            for (int key : line.keys) state.keys[key] = line.kind == ScriptLine::down;
        }
    }
}

// Overwrites the turn the caller passed, which is why callers leave it 0. Events before the first
// takeMessage carry turn 0.
void record(HeadlessEvent event) {
    event.turn = state.turn;
    state.events.push_back(std::move(event));
}

// Codes outside the table read as not pressed instead of indexing past it.
int keyIsDown(int virtualKey) {
    if (virtualKey < 0 || virtualKey >= virtualKeyCount) return 0;
    return state.keys[virtualKey] ? 1 : 0;
}

// Outside the window the pointer reads as far left of and below it.
int headlessPointerX() { return state.pointerInside ? state.pointerFrameX : -pointerFarOutside; }
int headlessPointerY() { return state.pointerInside ? state.pointerFrameY : -pointerFarOutside; }

// Only the first call after a reset or a present begins a turn; further calls in the same turn
// just drain the queue, so a loop may pump until messageNone without moving the script on.
int takeMessage() {
    if (!state.turnOpen) {
        state.turnOpen = true;
        ++state.turn;
        applyScriptUpTo(state.turn);
        // With a limit of 3, the first call of turn 3 returns quit after that turn's script lines
        // are applied. It goes ahead of queued messages, which stay for later calls.
        if (state.turnLimit > 0 && state.turn >= state.turnLimit && !state.quitSent) {
            state.quitSent = true;
            return messageQuit;
        }
    }
    if (!state.queued.empty()) {
        int message = state.queued.front();
        state.queued.pop_front();
        return message;
    }
    return messageNone;
}

// Returns at once: pauses of 50 and 30 leave the virtual clock at 80.
void pause(int milliseconds) {
    state.virtualMilliseconds += milliseconds;
    record({HeadlessEvent::pause, 0, milliseconds, {}, {}});
}

void headlessPlaySound(const char* path) { record({HeadlessEvent::sound, 0, 0, path, {}}); }
void headlessStopSound() { record({HeadlessEvent::soundStopped, 0, 0, {}, {}}); }

// Answers 1 immediately, so a message box never holds up an unattended run.
int messageBox(const char* text, const char* caption, int) {
    record({HeadlessEvent::messageBox, 0, 0, text, caption});
    return 1;
}

int64_t calendarSecondsNow() { return state.calendar; }

int openWindow(const char* title, int, int, int, int) {
    state.windowOpen = true;
    record({HeadlessEvent::windowOpened, 0, 0, title, {}});
    return 1;
}

// Closing when no window is open leaves no event.
void closeWindow() {
    if (!state.windowOpen) return;
    state.windowOpen = false;
    record({HeadlessEvent::windowClosed, 0, 0, {}, {}});
}

void clearContext() {}

// The frame is copied before the callback runs, so the callback can already read it through
// headlessLastFrame. The buffer must hold three bytes for each screen pixel.
void present(const uint8_t* rgb, int) {
    state.lastFrame.assign(rgb, rgb + screenWidth * screenHeight * 3);
    if (state.onPresent) state.onPresent(state.turn, rgb);
    state.turnOpen = false;
}

void moveWindowToPointer(int, int) {}
void showCursor() {}
}  // namespace

// The entries are matched to Platform's members by position, so their order must follow that
// struct.
const Platform headlessPlatform = {
    keyIsDown, headlessPointerX, headlessPointerY, takeMessage, pause,
    headlessPlaySound, headlessStopSound, messageBox, calendarSecondsNow,
    openWindow, closeWindow, clearContext, present, moveWindowToPointer, showCursor,
};

void headlessReset() { state = HeadlessState{}; }

// Appends to lines without clearing it; on an error the lines parsed before the bad one remain
// there.
bool parseInputScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error) {
    std::istringstream input(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(input, raw)) {
        ++lineNumber;
        size_t hash = raw.find('#');
        // The comment is cut off before the words are split, so a line holding only a comment is
        // skipped like a blank one, yet still counts towards the line number in errors.
        if (hash != std::string::npos) raw.resize(hash);
        std::istringstream words(raw);
        std::string turnWord;
        if (!(words >> turnWord)) continue;
        auto fail = [&](const std::string& why) {
            error = "input line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        ScriptLine line{};
        // stoi throws on text without a number and on overflow, but accepts leading digits: "12x"
        // uses 2 of 3 characters and is refused by the length check.
        try {
            size_t used = 0;
            line.turn = std::stoi(turnWord, &used);
            if (used != turnWord.size() || line.turn < 1) return fail("bad turn '" + turnWord + "'");
        } catch (...) {
            return fail("bad turn '" + turnWord + "'");
        }
        std::string verb;
        if (!(words >> verb)) return fail("missing down, up or pointer");
        if (verb == "pointer") {
            line.kind = ScriptLine::pointer;
            std::string extra;
            if (!(words >> line.x >> line.y)) return fail("pointer needs X and Y");
            if (words >> extra) return fail("unexpected '" + extra + "'");
        } else if (verb == "down" || verb == "up") {
            line.kind = verb == "down" ? ScriptLine::down : ScriptLine::up;
            std::string name;
            while (words >> name) {
                int key = virtualKeyFromName(name);
                if (key < 0) return fail("unknown key '" + name + "'");
                line.keys.push_back(key);
            }
            if (line.keys.empty()) return fail(verb + " needs at least one key");
        } else {
            return fail("unknown word '" + verb + "'");
        }
        // Equal turns are allowed and keep their order; applyScriptUpTo depends on turns never
        // decreasing.
        if (!lines.empty() && line.turn < lines.back().turn)
            return fail("turns must not go backwards");
        lines.push_back(line);
    }
    return true;
}

// The turn count and the keys already down are left as they are, so lines for past turns all apply
// when the next turn opens.
void headlessSetScript(std::vector<ScriptLine> lines) {
    state.script = std::move(lines);
    state.nextLine = 0;
}

void headlessSetTurnLimit(int turns) { state.turnLimit = turns; }
void headlessSetCalendar(int64_t seconds) { state.calendar = seconds; }
void headlessSetKey(int virtualKey, bool down) {
    if (virtualKey >= 0 && virtualKey < virtualKeyCount) state.keys[virtualKey] = down;
}
void headlessSetPointer(int x, int y) {
    state.pointerInside = true;
    state.pointerFrameX = x;
    state.pointerFrameY = y;
}
void headlessPointerOutside() { state.pointerInside = false; }
void headlessQueueMessage(int message) { state.queued.push_back(message); }
int headlessTurn() { return state.turn; }
int64_t headlessVirtualMilliseconds() { return state.virtualMilliseconds; }
bool headlessWindowOpen() { return state.windowOpen; }
const std::vector<HeadlessEvent>& headlessEvents() { return state.events; }
void headlessClearEvents() { state.events.clear(); }
void headlessOnPresent(std::function<void(int, const uint8_t*)> callback) {
    state.onPresent = std::move(callback);
}
const std::vector<uint8_t>& headlessLastFrame() { return state.lastFrame; }
