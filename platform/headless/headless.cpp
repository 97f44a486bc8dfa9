/*
 * Stands in for the machine under the game loop, with scripted input, a virtual clock and recorded
 * requests. Script lines fall due by turn and by pause within the turn: takeMessage opens a turn,
 * pause counts onward inside it, and both apply whatever is then due. Scripted calendar answers
 * and quit or close messages go into queues drained by calendarSecondsNow and takeMessage. present
 * ends the turn, and the setters and getters work on the same shared state.
 */
#include "platform/headless/headless.h"

#include <deque>

#include "base/config.h"

namespace {
// headlessReset relies on the defaults here, so each field's initial value is also its value after
// a reset.
struct HeadlessState {
    std::vector<ScriptLine> script;
    size_t nextLine = 0;
    bool keys[virtualKeyCount] = {};
    bool pointerInside = false;
    int pointerFrameX = 0;
    int pointerFrameY = 0;
    int turn = 0;
    // Pauses made so far in the current turn, compared with a script line's own pause number.
    int pauseInTurn = 0;
    bool turnOpen = false;  // a turn has begun and not yet been presented
    int turnLimit = 0;
    bool quitSent = false;
    int64_t calendar = 0;
    std::deque<int64_t> calendarAnswers;  // from clock lines, before `calendar`
    int64_t virtualMilliseconds = 0;
    bool windowOpen = false;
    std::deque<int> queued;
    std::vector<HeadlessEvent> events;
    std::function<void(int, const uint8_t*)> onPresent;
    std::vector<uint8_t> lastFrame;
    bool keepLastFrame = true;
};

HeadlessState state;

// Orders by turn first, then pause. In turn 4 after one pause, a line for pause 2 of turn 4 still
// waits, while one for pause 5 of turn 3 is due even if turn 3 had fewer pauses.
bool lineDue(const ScriptLine& line) {
    return line.turn < state.turn || (line.turn == state.turn && line.pause <= state.pauseInTurn);
}

// A line that is not yet due holds back those behind it, so the script has to be ordered by turn
// and then by pause.
void applyDueScriptLines() {
    while (state.nextLine < state.script.size() && lineDue(state.script[state.nextLine])) {
        const ScriptLine& line = state.script[state.nextLine++];
        switch (line.kind) {
            case ScriptLine::pointer:
                state.pointerInside = true;
                state.pointerFrameX = line.x;
                state.pointerFrameY = line.y;
                break;
            case ScriptLine::calendar:
                // Added at the end, so answers left from earlier clock lines are given first.
                state.calendarAnswers.insert(state.calendarAnswers.end(), line.seconds.begin(), line.seconds.end());
                break;
            // Queued rather than returned, since lines may also fall due inside pause; the message
            // then waits for the next takeMessage.
            case ScriptLine::quitRequest: state.queued.push_back(messageQuit); break;
            case ScriptLine::closeRequest: state.queued.push_back(messageClose); break;
            default:
                for (int key : line.keys) state.keys[key] = line.kind == ScriptLine::down;
                break;
        }
    }
}

void record(HeadlessEvent event) {
    event.turn = state.turn;
    state.events.push_back(std::move(event));
}

int keyIsDown(int virtualKey) {
    if (virtualKey < 0 || virtualKey >= virtualKeyCount) return 0;
    return state.keys[virtualKey] ? 1 : 0;
}

// Outside the window the pointer reads as far left of and below it.
int headlessPointerX() { return state.pointerInside ? state.pointerFrameX : -pointerFarOutside; }
int headlessPointerY() { return state.pointerInside ? state.pointerFrameY : -pointerFarOutside; }

int takeMessage() {
    if (!state.turnOpen) {
        state.turnOpen = true;
        ++state.turn;
        // Must be zero before the lines are applied, or the last turn's count would make lines
        // meant for later pauses of this turn due at once.
        state.pauseInTurn = 0;
        applyDueScriptLines();
        // The limit's quit bypasses the queue and is sent once; messages already queued are kept
        // for the following calls.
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

void pause(int milliseconds) {
    state.virtualMilliseconds += milliseconds;
    record({HeadlessEvent::pause, 0, milliseconds, {}, {}});
    // Counted before the lines are applied, so a line for pause 1 takes effect as the first pause
    // returns.
    ++state.pauseInTurn;
    applyDueScriptLines();
}

void headlessPlaySound(const char* path) { record({HeadlessEvent::sound, 0, 0, path, {}}); }
void headlessStopSound() { record({HeadlessEvent::soundStopped, 0, 0, {}, {}}); }

int messageBox(const char* text, const char* caption, int) {
    record({HeadlessEvent::messageBox, 0, 0, text, caption});
    return 1;
}

// Each scripted answer replaces the calendar value, so the last one persists: answers 100 and 200
// give 100, 200, 200 and so on.
int64_t calendarSecondsNow() {
    if (!state.calendarAnswers.empty()) {
        state.calendar = state.calendarAnswers.front();
        state.calendarAnswers.pop_front();
    }
    return state.calendar;
}

// Reports the scale and fullscreen setting exactly as they were asked for.
OpenedWindow openWindow(const char* title, int scale, int, int fullscreen) {
    state.windowOpen = true;
    record({HeadlessEvent::windowOpened, 0, 0, title, {}});
    return {1, scale, fullscreen};
}

// A windowClosed event is recorded only if a window was open.
void closeWindow() {
    if (!state.windowOpen) return;
    state.windowOpen = false;
    record({HeadlessEvent::windowClosed, 0, 0, {}, {}});
}

void clearContext() {}

void present(const uint8_t* rgb, int) {
    // When frames are not kept, the callback below still receives each one, and lastFrame stays as
    // it was.
    if (state.keepLastFrame) state.lastFrame.assign(rgb, rgb + screenWidth * screenHeight * 3);
    if (state.onPresent) state.onPresent(state.turn, rgb);
    state.turnOpen = false;
}

void moveWindowToPointer(int, int) {}
void showCursor() {}
}  // namespace

// Initialised by position, so the order must follow the members of Platform.
const Platform headlessPlatform = {
    keyIsDown, headlessPointerX, headlessPointerY, takeMessage, pause,
    headlessPlaySound, headlessStopSound, messageBox, calendarSecondsNow,
    openWindow, closeWindow, clearContext, present, moveWindowToPointer, showCursor,
};

void headlessReset() { state = HeadlessState{}; }

// Starts at the first line again, but calendar answers and messages already queued by an earlier
// script remain.
void headlessSetScript(std::vector<ScriptLine> lines) {
    state.script = std::move(lines);
    state.nextLine = 0;
}

void headlessSetTurnLimit(int turns) { state.turnLimit = turns; }
// Seen only once the scripted answers have run out, and overwritten by any still waiting.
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

void headlessKeepLastFrame(bool keep) { state.keepLastFrame = keep; }
