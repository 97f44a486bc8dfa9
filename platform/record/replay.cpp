#include "platform/record/replay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "base/config.h"
#include "base/frame_buffers.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "base/world_hash.h"
#include "platform/record/snapshots.h"
#include "platform/record/world_watch.h"

namespace {
using Clock = std::chrono::steady_clock;

// Where the replay stands in the recording and what it answers from there:
// all of it goes back with a snapshot.
struct Cursor {
    LoopPlace place;
    size_t next = 0;            // the first event not yet applied
    size_t nextCalendar = 0;    // where the search for the next calendar answer starts
    size_t nextRead = 0;
    size_t nextAnswer = 0;      // where the search for the next window answer starts
    int keys[virtualKeyCount] = {};
    int x = 0, y = 0;
    int64_t calendarAnswer = 0;
    std::deque<int> messages;
    bool quitQueued = false;
    int64_t timeTarget = -1;
};

struct KeptTurn {
    GameSnapshot game;
    Cursor cursor;
};

struct ReplayState {
    const Platform* inner = nullptr;
    const Recording* recording = nullptr;
    ReplaySettings settings;
    ReplayOutcome outcome;
    Cursor at;
    bool turnOpen = false;
    int32_t lastTurn = 0;
    // Steering: the viewer's keys as last seen, the playback clock.
    bool held[virtualKeyCount] = {};
    bool paused = false;
    bool stepping = false;  // one turn goes through the pause
    double playedMilliseconds = 0;
    Clock::time_point lastTick;
    int64_t presents = 0;
    // The viewer's own window while steering.
    int32_t viewerScale = 3;
    bool viewerOpen = false;
    // Going to another turn: the turns before `seekTo` are played unseen,
    // from the nearest kept turn when it lies behind.
    int32_t seekTo = 0;              // 0: no jump under way
    Clock::time_point seekStarted;
    bool wentBack = false;           // the jump under way goes back
    size_t nextPlanned = 0;          // the first of settings.seeks not yet made
    bool keepTurns = false;
    std::map<int32_t, KeptTurn> kept;  // by the turns played before it
    Clock::time_point lastShown;       // while going forward unseen, a frame now and then
};

ReplayState* state = nullptr;

void stop() {
    if (!state->at.quitQueued) state->at.messages.push_back(messageQuit);
    state->at.quitQueued = true;
}

void note(const std::string& problem) {
    if (state->outcome.problem.empty()) state->outcome.problem = problem;
}

// The turns before the one sought are played, not shown.
bool unseen() {
    return (state->seekTo > 0 && state->at.place.turn < state->seekTo) ||
           state->at.place.turn < state->settings.firstShownTurn;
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
    size_t& at = state->at.nextAnswer;
    const LoopPlace& place = state->at.place;
    auto findNext = [&] {
        while (at < events.size() && (events[at].kind != RecordedEvent::window || events[at].code == answerStart)) ++at;
        return at < events.size() && events[at].place.turn <= state->lastTurn;
    };
    if (source == answerMessage) {
        while (findNext() && events[at].code == answerMessage && events[at].place <= place)
            setWindowSettings(unpackWindowAnswer(events[at++].value));
        return asked;
    }
    if (!findNext() || events[at].code != answerOpen || events[at].place != place) {
        note("the game opened its window at turn " + std::to_string(place.turn) +
             " and the recording holds no answer for it there");
        return asked;
    }
    return unpackWindowAnswer(events[at++].value);
}

// Everything recorded up to `place` takes effect; calendar answers and reads
// wait until the game asks for them.
void applyUpTo(const LoopPlace& place) {
    const std::vector<RecordedEvent>& events = state->recording->events;
    Cursor& at = state->at;
    for (; at.next < events.size() && events[at.next].place <= place; ++at.next) {
        const RecordedEvent& event = events[at.next];
        switch (event.kind) {
            case RecordedEvent::key:
                if (event.code >= 0 && event.code < virtualKeyCount) at.keys[event.code] = static_cast<int>(event.value);
                break;
            case RecordedEvent::pointerX: at.x = static_cast<int>(event.value); break;
            case RecordedEvent::pointerY: at.y = static_cast<int>(event.value); break;
            case RecordedEvent::message: at.messages.push_back(static_cast<int>(event.value)); break;
            case RecordedEvent::hash:
                if (event.place == place) checkHash(event, event.place.turn - 1);
                break;
            case RecordedEvent::time: at.timeTarget = event.value; break;
            default: break;
        }
    }
}

// The viewer's keys; one held when the replay starts counts once let go.
constexpr int playbackKeys[] = {vkSpace, vkKeypadPlus, vkKeypadMinus, vkEscape, vkLeft, vkRight,
                                vkPageUp, vkPageDown, vkHome, vkEnd, vkPeriod};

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

// A jump to turn `to`, shown once reached. The last turn ends the replay,
// so a jump goes no further than the one before it.
void seek(int32_t to) {
    if (state->at.quitQueued || !state->keepTurns) return;
    to = std::clamp(to, 1, std::max(1, state->lastTurn - 1));
    if (state->seekTo == 0) {
        state->seekStarted = Clock::now();
        state->wentBack = to < state->at.place.turn;
    }
    state->seekTo = to;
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
    if (pressed(vkKeypadPlus)) state->settings.speed = std::min(state->settings.speed * 2, fastestPlaybackSpeed);
    if (pressed(vkKeypadMinus)) state->settings.speed = std::max(state->settings.speed / 2, slowestPlaybackSpeed);
    // From the turn on show, or the one a jump under way goes to.
    const int32_t from = state->seekTo > 0 ? state->seekTo : state->at.place.turn - 1;
    if (pressed(vkLeft)) seek(from - shortSeekTurns);
    if (pressed(vkRight)) seek(from + shortSeekTurns);
    if (pressed(vkPageUp)) seek(from - longSeekTurns);
    if (pressed(vkPageDown)) seek(from + longSeekTurns);
    if (pressed(vkHome)) seek(1);
    if (pressed(vkEnd)) {
        seek(state->lastTurn);
        state->paused = true;
    }
    if (pressed(vkPeriod) && state->paused) state->stepping = true;
    if (pressed(vkEscape)) {
        state->outcome.stopped = true;
        stop();
    }
}

void showLine(int32_t turn) {
    const double speed = state->settings.speed;
    char pace[24], line[96];
    if (speed >= 1)
        std::snprintf(pace, sizeof pace, "speed %g", speed);
    else
        std::snprintf(pace, sizeof pace, "speed 1/%g", 1 / speed);
    char doing[24] = "";
    if (state->seekTo > 0)
        std::snprintf(doing, sizeof doing, "  going to %d", state->seekTo);
    else if (state->paused)
        std::snprintf(doing, sizeof doing, "  paused");
    std::snprintf(line, sizeof line, "turn %d of %d  %s%s", turn, state->lastTurn, pace, doing);
    setPlaybackLine(line);
}

// The frame on show again, its line current.
void showHeldFrame() {
    showLine(state->at.place.turn - 1);
    if (frameBuffer) state->inner->present(composedFrame(), state->viewerScale);
}

// Holds the turn back until the playback clock reaches the recorded time,
// and while the viewer has paused; the last frame stays on show. A jump, a
// step or the end lets it go.
void waitForPlaybackClock() {
    steer();
    while (!state->at.quitQueued && state->seekTo == 0 && !state->stepping &&
           (state->paused || state->playedMilliseconds < static_cast<double>(state->at.timeTarget))) {
        state->inner->pause(10);
        showHeldFrame();
        steer();
    }
    state->stepping = false;
}

// Going forward unseen: the viewer's keys and a frame now and then, so
// that a long jump shows how far it has got and can be changed or stopped.
void steerNowAndThen() {
    const Clock::time_point now = Clock::now();
    if (now - state->lastShown < std::chrono::milliseconds(100)) return;
    state->lastShown = now;
    steer();
    showHeldFrame();
}

// Kept when first passed, every snapshotEveryTurns turns from the start.
void keepTurn() {
    const int32_t turn = state->at.place.turn;
    if (!state->keepTurns || turn % snapshotEveryTurns != 0 || state->kept.count(turn)) return;
    auto before = state->kept.lower_bound(turn);
    const GameSnapshot* previous = before == state->kept.begin() ? nullptr : &std::prev(before)->second.game;
    KeptTurn kept{takeGameSnapshot(previous), state->at};
    state->outcome.snapshotBytes += kept.game.ownBytes + kept.game.records.size();
    state->kept.emplace(turn, std::move(kept));
    state->outcome.snapshots = static_cast<int32_t>(state->kept.size());
}

// To the nearest kept turn from which `to` is still to be played: whenever
// `to` lies behind, and forward when a turn kept on an earlier pass saves
// playing the turns before it.
void jumpToKeptTurn(int32_t to) {
    auto kept = state->kept.upper_bound(to - 1);
    const bool behind = to <= state->at.place.turn;
    if (kept == state->kept.begin()) {
        if (behind) state->seekTo = 0;
        return;
    }
    --kept;
    if (!behind && kept->first <= state->at.place.turn) return;
    restoreGameSnapshot(kept->second.game);
    // A stop asked for is the viewer's, not the recording's: it outlives the jump.
    const bool stopping = state->at.quitQueued;
    state->at = kept->second.cursor;
    if (stopping) stop();
}

void arrive() {
    const double took = std::chrono::duration<double>(Clock::now() - state->seekStarted).count();
    state->outcome.slowestSeekSeconds = std::max(state->outcome.slowestSeekSeconds, took);
    if (state->wentBack) state->outcome.slowestBackSeconds = std::max(state->outcome.slowestBackSeconds, took);
    ++state->outcome.seeks;
    state->seekTo = 0;
    if (state->at.timeTarget >= 0) state->playedMilliseconds = static_cast<double>(state->at.timeTarget);
    // The turn reached is shown, also while paused.
    if (state->paused) state->stepping = true;
}

void takePlannedSeeks() {
    const std::vector<PlannedSeek>& seeks = state->settings.seeks;
    while (state->nextPlanned < seeks.size() && seeks[state->nextPlanned].at == state->at.place.turn)
        seek(seeks[state->nextPlanned++].to);
}

// A turn begins: what was recorded up to it takes effect, unless the replay
// goes elsewhere first (back to a kept turn, from which it plays forward).
void beginTurn() {
    state->turnOpen = true;
    keepTurn();
    Cursor& at = state->at;
    for (;;) {
        if (state->seekTo > 0) jumpToKeptTurn(state->seekTo);
        ++at.place.turn;
        at.place.pause = 0;
        state->outcome.turns = at.place.turn;
        applyUpTo(at.place);
        takePlannedSeeks();
        if (state->seekTo > 0 && state->seekTo < at.place.turn) continue;
        if (state->seekTo == at.place.turn) arrive();
        if (state->settings.steer) {
            if (state->seekTo > at.place.turn)
                steerNowAndThen();
            else
                waitForPlaybackClock();
            if (state->seekTo > 0 && state->seekTo < at.place.turn) continue;
            if (state->seekTo == at.place.turn) arrive();
            showLine(at.place.turn);
        }
        // Only now: a viewer held at the last turn may still go back.
        if (at.place.turn >= state->lastTurn) stop();
        return;
    }
}

int replayKeyIsDown(int virtualKey) {
    return virtualKey >= 0 && virtualKey < virtualKeyCount ? state->at.keys[virtualKey] : 0;
}
int replayPointerX() { return state->at.x; }
int replayPointerY() { return state->at.y; }

int replayTakeMessage() {
    if (!state->turnOpen) beginTurn();
    // The backend still counts its turns (headless) or pumps its queue.
    if (!state->settings.steer) state->inner->takeMessage();
    takeWindowAnswers(answerMessage);
    std::deque<int>& messages = state->at.messages;
    if (messages.empty()) return messageNone;
    const int message = messages.front();
    messages.pop_front();
    return message;
}

void replayPause(int milliseconds) {
    if (!state->settings.steer) {
        state->inner->pause(milliseconds);
    } else if (!unseen()) {
        state->inner->pause(static_cast<int>(milliseconds / state->settings.speed));
        tick();
    }
    ++state->at.place.pause;
    applyUpTo(state->at.place);
}

// Turns played unseen are also not heard, and wait for no one.
void replayPlaySound(const char* path) {
    if (!unseen()) state->inner->playSound(path);
}
void replayStopSound() {
    if (!unseen()) state->inner->stopSound();
}
int replayMessageBox(const char* text, const char* caption, int kind) {
    if (state->settings.steer && unseen()) return 1;
    return state->inner->messageBox(text, caption, kind);
}

int64_t replayCalendarSeconds() {
    const std::vector<RecordedEvent>& events = state->recording->events;
    Cursor& cursor = state->at;
    size_t& at = cursor.nextCalendar;
    while (at < events.size() && events[at].kind != RecordedEvent::calendar) ++at;
    if (at >= events.size() || events[at].place.turn > state->lastTurn) {
        note("the game asked the calendar at turn " + std::to_string(cursor.place.turn) +
             " and the recording holds no answer");
        return cursor.calendarAnswer;
    }
    if (events[at].place != cursor.place)
        note("the game asked the calendar at turn " + std::to_string(cursor.place.turn) + ", the recording at turn " +
             std::to_string(events[at].place.turn));
    cursor.calendarAnswer = events[at++].value;
    return cursor.calendarAnswer;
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
    const LoopPlace& place = state->at.place;
    if (game.quitRequested) {
        for (const RecordedEvent& event : state->recording->events) {
            if (event.kind == RecordedEvent::finalHash && event.place == place) checkHash(event, place.turn);
            // The recorded game went on: it had not been asked to quit.
            if (event.kind == RecordedEvent::hash && event.place == LoopPlace{place.turn + 1, 0}) {
                game.quitRequested = 0;
                checkHash(event, place.turn);
                game.quitRequested = 1;
            }
        }
    }
    if (state->settings.steer && !game.quitRequested) return;
    state->inner->closeWindow();
    state->viewerOpen = false;
}

void replayClearContext() { state->inner->clearContext(); }
// Faster than one turn a frame: only every speed-th frame is shown, since
// the window shows no more frames a second than it did when recorded.
void replayPresent(const uint8_t* rgb, int scale) {
    if (unseen()) {
        state->turnOpen = false;
        return;
    }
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
    size_t& at = state->at.nextRead;
    while (at < events.size() && events[at].kind != RecordedEvent::read) ++at;
    bytes.clear();
    if (at >= events.size()) {
        note("the game read '" + path + "' at turn " + std::to_string(state->at.place.turn) +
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
        for (int key : playbackKeys) state->held[key] = inner.keyIsDown(key) != 0;
    // A session that gave its new worlds a surface is played back with one.
    settings.surfaceWorlds = recording.header.count("surface") ? 1 : 0;
    // The session's own start, whatever this program was started with.
    for (const RecordedEvent& event : recording.events) {
        if (event.place.turn > 0) break;
        if (event.kind == RecordedEvent::window && event.code == answerStart)
            setWindowSettings(unpackWindowAnswer(event.value));
    }
    state->viewerScale = chosen.viewerScale > 0 ? chosen.viewerScale : settings.windowScale;
    state->keepTurns = chosen.canGoBack && (chosen.steer || !chosen.seeks.empty());
    applyUpTo(state->at.place);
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
    setPlaybackLine("");
    ReplayOutcome outcome = state->outcome;
    delete state;
    state = nullptr;
    return outcome;
}

int32_t replayedTurn() { return state ? state->at.place.turn : 0; }
