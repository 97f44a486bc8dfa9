#include "platform/record/replay.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include "base/config.h"
#include "base/frame_buffers.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "base/world_hash.h"
#include "platform/record/world_watch.h"

namespace {
using Clock = std::chrono::steady_clock;

struct ReplayState {
    const Platform* inner = nullptr;
    const Recording* recording = nullptr;
    ReplaySettings settings;
    ReplayOutcome outcome;
    LoopPlace place;
    bool turnOpen = false;
    int32_t lastTurn = 0;
    size_t next = 0;            // the first event not yet applied
    size_t nextCalendar = 0;    // where the search for the next calendar answer starts
    size_t nextRead = 0;
    size_t nextAnswer = 0;      // where the search for the next window answer starts
    int keys[virtualKeyCount] = {};
    int x = 0, y = 0;
    int64_t calendarAnswer = 0;
    std::deque<int> messages;
    bool quitQueued = false;
    // Steering: the viewer's keys as last seen, the playback clock.
    bool held[virtualKeyCount] = {};
    bool paused = false;
    double playedMilliseconds = 0;
    Clock::time_point lastTick;
    int64_t timeTarget = -1;
    int64_t presents = 0;
    // The viewer's own window while steering.
    int32_t viewerScale = 3;
    bool viewerOpen = false;
};

ReplayState* state = nullptr;

void stop() {
    if (!state->quitQueued) state->messages.push_back(messageQuit);
    state->quitQueued = true;
}

void note(const std::string& problem) {
    if (state->outcome.problem.empty()) state->outcome.problem = problem;
}

void checkHash(const RecordedEvent& event, int32_t after) {
    ++state->outcome.hashesChecked;
    const WorldHashes& recorded = state->recording->hashes[static_cast<size_t>(event.code)];
    const WorldHashes reached = watchedWorldHashes();
    uint32_t differing = 0;
    for (int part = 0; part < worldPartCount; ++part)
        if (recorded.part[part] != reached.part[part]) differing |= 1u << part;
    if (!differing) return;
    if (state->outcome.mismatchAfter < 0) {
        state->outcome.mismatchAfter = after;
        state->outcome.differingParts = differing;
    }
    stop();
}

void setWindowSettings(const WindowAnswer& answer) {
    settings.windowScale = answer.scale;
    settings.fullscreen = static_cast<uint8_t>(answer.fullscreen);
}

// The recorded window answers take the place of the backend's. Those of
// taken messages come from recordings made while the fullscreen key could
// change the scale, and go straight to the settings; an opening's answer is
// handed back, or `asked` when the recording holds none for it.
WindowAnswer takeWindowAnswers(WindowAnswerSource source, const WindowAnswer& asked = {}) {
    const std::vector<RecordedEvent>& events = state->recording->events;
    size_t& at = state->nextAnswer;
    auto findNext = [&] {
        while (at < events.size() && (events[at].kind != RecordedEvent::window || events[at].code == answerStart)) ++at;
        return at < events.size() && events[at].place.turn <= state->lastTurn;
    };
    if (source == answerMessage) {
        while (findNext() && events[at].code == answerMessage && events[at].place <= state->place)
            setWindowSettings(unpackWindowAnswer(events[at++].value));
        return asked;
    }
    if (!findNext() || events[at].code != answerOpen || events[at].place != state->place) {
        note("the game opened its window at turn " + std::to_string(state->place.turn) +
             " and the recording holds no answer for it there");
        return asked;
    }
    return unpackWindowAnswer(events[at++].value);
}

// Everything recorded up to `place` takes effect; calendar answers and reads
// wait until the game asks for them.
void applyUpTo(const LoopPlace& place) {
    const std::vector<RecordedEvent>& events = state->recording->events;
    for (; state->next < events.size() && events[state->next].place <= place; ++state->next) {
        const RecordedEvent& event = events[state->next];
        switch (event.kind) {
            case RecordedEvent::key:
                if (event.code >= 0 && event.code < virtualKeyCount) state->keys[event.code] = static_cast<int>(event.value);
                break;
            case RecordedEvent::pointerX: state->x = static_cast<int>(event.value); break;
            case RecordedEvent::pointerY: state->y = static_cast<int>(event.value); break;
            case RecordedEvent::message: state->messages.push_back(static_cast<int>(event.value)); break;
            case RecordedEvent::hash:
                if (event.place == place) checkHash(event, event.place.turn - 1);
                break;
            case RecordedEvent::time: state->timeTarget = event.value; break;
            default: break;
        }
    }
}

bool pressed(int key) {
    const bool down = state->inner->keyIsDown(key) != 0;
    const bool edge = down && !state->held[key];
    state->held[key] = down;
    return edge;
}

void tick() {
    const Clock::time_point now = Clock::now();
    if (!state->paused)
        state->playedMilliseconds +=
            std::chrono::duration<double, std::milli>(now - state->lastTick).count() * state->settings.speed;
    state->lastTick = now;
}

// The viewer's keys, read between turns; the backend's messages are taken
// here so its key state stays current.
void steer() {
    for (int message; (message = state->inner->takeMessage()) != messageNone;)
        if (message == messageQuit || message == messageClose) {
            state->outcome.stopped = true;
            stop();
        }
    tick();
    if (pressed(vkSpace)) state->paused = !state->paused;
    if (pressed(vkKeypadPlus)) state->settings.speed = std::min(state->settings.speed * 2, 64.0);
    if (pressed(vkKeypadMinus)) state->settings.speed = std::max(state->settings.speed / 2, 1.0 / 16);
    if (pressed(vkEscape)) {
        state->outcome.stopped = true;
        stop();
    }
}

// Holds the turn back until the playback clock reaches the recorded time,
// and while the viewer has paused; the last frame stays on show.
void waitForPlaybackClock() {
    steer();
    while (!state->quitQueued && (state->paused || state->playedMilliseconds < static_cast<double>(state->timeTarget))) {
        state->inner->pause(10);
        if (frameBuffer) state->inner->present(frameBuffer, state->viewerScale);
        steer();
    }
}

void beginTurn() {
    state->turnOpen = true;
    ++state->place.turn;
    state->place.pause = 0;
    state->outcome.turns = state->place.turn;
    applyUpTo(state->place);
    if (state->place.turn >= state->lastTurn) stop();
    if (state->settings.steer) waitForPlaybackClock();
}

int replayKeyIsDown(int virtualKey) {
    return virtualKey >= 0 && virtualKey < virtualKeyCount ? state->keys[virtualKey] : 0;
}
int replayPointerX() { return state->x; }
int replayPointerY() { return state->y; }

int replayTakeMessage() {
    if (!state->turnOpen) beginTurn();
    // The backend still counts its turns (headless) or pumps its queue.
    if (!state->settings.steer) state->inner->takeMessage();
    takeWindowAnswers(answerMessage);
    if (state->messages.empty()) return messageNone;
    const int message = state->messages.front();
    state->messages.pop_front();
    return message;
}

void replayPause(int milliseconds) {
    if (state->settings.steer) {
        state->inner->pause(static_cast<int>(milliseconds / state->settings.speed));
        tick();
    } else {
        state->inner->pause(milliseconds);
    }
    ++state->place.pause;
    applyUpTo(state->place);
}

void replayPlaySound(const char* path) { state->inner->playSound(path); }
void replayStopSound() { state->inner->stopSound(); }
int replayMessageBox(const char* text, const char* caption, int kind) {
    return state->inner->messageBox(text, caption, kind);
}

int64_t replayCalendarSeconds() {
    const std::vector<RecordedEvent>& events = state->recording->events;
    size_t& at = state->nextCalendar;
    while (at < events.size() && events[at].kind != RecordedEvent::calendar) ++at;
    if (at >= events.size() || events[at].place.turn > state->lastTurn) {
        note("the game asked the calendar at turn " + std::to_string(state->place.turn) +
             " and the recording holds no answer");
        return state->calendarAnswer;
    }
    if (events[at].place != state->place)
        note("the game asked the calendar at turn " + std::to_string(state->place.turn) + ", the recording at turn " +
             std::to_string(events[at].place.turn));
    state->calendarAnswer = events[at++].value;
    return state->calendarAnswer;
}

// While steering, the viewer's window opens once at its own scale and stays
// through the recorded session's window keys.
OpenedWindow replayOpenWindow(const char* title, int scale, int colourBits, int fullscreenFlag) {
    int opened = 1;
    if (!state->settings.steer || !state->viewerOpen) {
        const int shown = state->settings.steer ? state->viewerScale : scale;
        const OpenedWindow viewer = state->inner->openWindow(title, shown, colourBits, fullscreenFlag);
        if (state->settings.steer) state->viewerScale = viewer.scale;
        opened = viewer.opened;
        state->viewerOpen = opened != 0;
    }
    // The game is given what the recorded display gave, whatever this one did.
    const WindowAnswer answer = takeWindowAnswers(answerOpen, {scale, fullscreenFlag});
    return {opened, answer.scale, answer.fullscreen};
}

// The loop's last close, with the tables still there: the world it ended
// in is checked against the recording's last hash.
void replayCloseWindow() {
    if (game.quitRequested) {
        for (const RecordedEvent& event : state->recording->events) {
            if (event.kind == RecordedEvent::finalHash && event.place == state->place) checkHash(event, state->place.turn);
            // The recorded game went on: it had not been asked to quit.
            if (event.kind == RecordedEvent::hash && event.place == LoopPlace{state->place.turn + 1, 0}) {
                game.quitRequested = 0;
                checkHash(event, state->place.turn);
                game.quitRequested = 1;
            }
        }
    }
    // The tables are freed next.
    if (game.quitRequested) stopWatchingWorld();
    if (state->settings.steer && !game.quitRequested) return;
    state->inner->closeWindow();
    state->viewerOpen = false;
}

void replayClearContext() { state->inner->clearContext(); }
// Faster than one turn a frame: only every speed-th frame is shown, since
// the window shows no more frames a second than it did when recorded.
void replayPresent(const uint8_t* rgb, int scale) {
    const auto shownEvery = static_cast<int64_t>(state->settings.steer ? std::max(1.0, state->settings.speed) : 1.0);
    if (++state->presents % shownEvery == 0) state->inner->present(rgb, state->settings.steer ? state->viewerScale : scale);
    state->turnOpen = false;
}
// The viewer's window stays where the viewer put it.
void replayMoveWindowToPointer(int width, int height) {
    if (!state->settings.steer) state->inner->moveWindowToPointer(width, height);
}
void replayShowCursor() { state->inner->showCursor(); }

const Platform replayPlatform = {
    replayKeyIsDown, replayPointerX, replayPointerY, replayTakeMessage, replayPause,
    replayPlaySound, replayStopSound, replayMessageBox, replayCalendarSeconds,
    replayOpenWindow, replayCloseWindow, replayClearContext, replayPresent,
    replayMoveWindowToPointer, replayShowCursor,
};

int replayRead(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
    const std::vector<RecordedEvent>& events = state->recording->events;
    size_t& at = state->nextRead;
    while (at < events.size() && events[at].kind != RecordedEvent::read) ++at;
    bytes.clear();
    if (at >= events.size()) {
        note("the game read '" + path + "' at turn " + std::to_string(state->place.turn) +
             " and the recording holds no such read");
        return gameFileUnopened;
    }
    const RecordedRead& read = state->recording->reads[static_cast<size_t>(events[at++].code)];
    if (!unpackRead(read, bytes)) {
        note("the bytes of '" + read.path + "' in the recording do not unpack");
        bytes.clear();
        return gameFileNotRead;
    }
    if (bytes.size() > limit) bytes.resize(limit);
    return read.result;
}
}  // namespace

const Platform* startReplay(const Platform& inner, const Recording& recording, const ReplaySettings& chosen) {
    delete state;
    state = new ReplayState;
    state->inner = &inner;
    state->recording = &recording;
    state->settings = chosen;
    state->lastTurn = chosen.lastTurn > 0 ? std::min(chosen.lastTurn, recording.coveredTurn) : recording.coveredTurn;
    state->lastTick = Clock::now();
    if (chosen.steer)
        for (int key : {vkSpace, vkKeypadPlus, vkKeypadMinus, vkEscape}) state->held[key] = inner.keyIsDown(key) != 0;
    // A session that gave its new worlds a surface is played back with one.
    settings.surfaceWorlds = recording.header.count("surface") ? 1 : 0;
    // The session's own start, whatever this program was started with.
    for (const RecordedEvent& event : recording.events) {
        if (event.place.turn > 0) break;
        if (event.kind == RecordedEvent::window && event.code == answerStart)
            setWindowSettings(unpackWindowAnswer(event.value));
    }
    state->viewerScale = chosen.viewerScale > 0 ? chosen.viewerScale : settings.windowScale;
    applyUpTo(state->place);
    setGameFileReader(replayRead);
    return &replayPlatform;
}

std::string describeMismatch(const ReplayOutcome& outcome) {
    std::vector<std::string> names;
    for (int part = 0; part < worldPartCount; ++part)
        if (outcome.differingParts >> part & 1) names.push_back(std::string("the ") + worldPartName(part));
    std::string parts;
    for (size_t i = 0; i < names.size(); ++i)
        parts += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    if (parts.empty()) parts = "the world";
    return "after turn " + std::to_string(outcome.mismatchAfter) + " " + parts + " differ";
}

ReplayOutcome finishReplay() {
    if (!state) return {};
    stopWatchingWorld();
    setGameFileReader(nullptr);
    ReplayOutcome outcome = state->outcome;
    delete state;
    state = nullptr;
    return outcome;
}
