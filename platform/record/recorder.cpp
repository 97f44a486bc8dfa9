/*
 * Wraps a backend so that its answers go on to the game and are also appended, with their turn and
 * pause, to a RecordingWriter. startRecording sets up one global state and hands back a table of
 * functions; from then on takeMessage opens a turn, present closes it and pause starts a new
 * stretch within it. Key and pointer answers are cached per stretch and written when they change,
 * while file reads arrive through the hook given to setGameFileReader. stopRecording removes the
 * hook and frees the state, so the table must not be used after it. The rest names recordings by
 * start time and prunes them.
 */
#include "platform/record/recorder.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "base/config.h"
#include "base/game_state.h"
#include "base/world_hash.h"
#include "platform/record/recording.h"
#include "platform/record/world_watch.h"

namespace {
using Clock = std::chrono::steady_clock;

struct RecorderState {
    const Platform* inner = nullptr;
    RecorderSettings settings;
    RecordingWriter writer;
    LoopPlace place;
    // Set by the first message taken in a turn and cleared by present, so further messages taken
    // before the frame is shown stay in the same turn.
    bool turnOpen = false;
    // Answers are read from the backend once per stretch between pauses;
    // `stretch` numbers the stretches, `asked` says in which one an answer
    // was last read.
    int64_t stretch = 1;  // never 0, which `asked` starts at
    int64_t keyAsked[virtualKeyCount] = {};
    // The answers start at 0, so a key first found up writes no event.
    int keyAnswer[virtualKeyCount] = {};
    int64_t xAsked = 0, yAsked = 0;
    int x = 0, y = 0;
    Clock::time_point started, lastFlush;
    int turnsSinceFlush = 0;
    uint32_t lastFrameCounter = 0;
    int32_t lastInGame = 0;
    // Set by a file read, so that a frame counter put back by a load is not taken for a new game.
    bool readThisTurn = false;
};

// Null while nothing is recorded. Platform's functions carry no context argument, so they find
// their state here.
RecorderState* state = nullptr;

// Counted on the steady clock, so setting the system's date does not move it.
int64_t elapsedMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - state->started).count();
}

// Stamps the event with the current place, which must therefore be moved on before anything of a
// new turn or stretch is added.
void add(RecordedEvent::Kind kind, int32_t code, int64_t value) {
    state->writer.add({kind, state->place, code, value});
}

// Ends a block with the time so far and the last complete turn: while turn 61 is open it claims
// 60, after its present it claims 61.
void flushBlock() {
    add(RecordedEvent::time, 0, elapsedMilliseconds());
    // Events of an open turn may already be in the block; the turn counts as
    // held only once the next one begins.
    state->writer.flush(state->turnOpen ? state->place.turn - 1 : state->place.turn, state->settings.flushByClock);
    state->lastFlush = Clock::now();
    state->turnsSinceFlush = 0;
}

// Counted by turns, with flushTurns at 60, the flush falls in the beginning of turn 60 and claims
// turn 59.
void flushWhenDue() {
    if (state->settings.flushByClock ? Clock::now() - state->lastFlush >= std::chrono::seconds(1)
                                     : state->turnsSinceFlush >= state->settings.flushTurns)
        flushBlock();
}

// A new game shows as the frame counter starting again without a load.
void noteNewGame() {
    // Either no game was running as the last turn began, or the counter went back, say from 500 to
    // 0, when a new game was started from within another.
    const bool restarted = game.inGame == 1 && (state->lastInGame == 0 || game.frameCounter < state->lastFrameCounter);
    if (restarted && !state->readThisTurn) add(RecordedEvent::newGame, settings.wallGapAttempts, game.worldSeed);
    state->lastFrameCounter = game.frameCounter;
    state->lastInGame = game.inGame;
    state->readThisTurn = false;
}

// The place and stretch move on first, because what follows is stamped with them. The flush comes
// last, so that its block takes in the hashes and the new game.
void beginTurn() {
    state->turnOpen = true;
    ++state->place.turn;
    state->place.pause = 0;
    ++state->stretch;
    ++state->turnsSinceFlush;
    const int32_t finished = state->place.turn - 1;
    // The world as the finished turn left it, stamped with the turn now beginning: at an interval
    // of 30, turn 31 carries the hashes of turn 30.
    if (finished > 0 && finished % hashInterval == 0) state->writer.addHashes(state->place, false, watchedWorldHashes());
    noteNewGame();
    flushWhenDue();
}

int recordKeyIsDown(int virtualKey) {
    // Codes outside the tables have no slot to be cached in and are passed on unrecorded.
    if (virtualKey < 0 || virtualKey >= virtualKeyCount) return state->inner->keyIsDown(virtualKey);
    // Only the first question of a stretch reaches the backend. Turn or pause changes with each
    // stretch, so an event's place tells from which stretch on its answer holds.
    if (state->keyAsked[virtualKey] != state->stretch) {
        state->keyAsked[virtualKey] = state->stretch;
        const int answer = state->inner->keyIsDown(virtualKey);
        if (answer != state->keyAnswer[virtualKey]) {
            state->keyAnswer[virtualKey] = answer;
            add(RecordedEvent::key, virtualKey, answer);
        }
    }
    return state->keyAnswer[virtualKey];
}

// The same scheme for one pointer axis; asked and kept refer to that axis's own fields, so x and y
// are cached apart.
int recordPointer(int (*ask)(), int64_t& asked, int& kept, RecordedEvent::Kind kind) {
    if (asked != state->stretch) {
        asked = state->stretch;
        const int answer = ask();
        if (answer != kept) {
            kept = answer;
            add(kind, 0, answer);
        }
    }
    return kept;
}
int recordPointerX() { return recordPointer(state->inner->pointerX, state->xAsked, state->x, RecordedEvent::pointerX); }
int recordPointerY() { return recordPointer(state->inner->pointerY, state->yAsked, state->y, RecordedEvent::pointerY); }

void addWindowAnswer(WindowAnswerSource source, const WindowAnswer& answer) {
    add(RecordedEvent::window, source, packWindowAnswer(answer));
}

int recordTakeMessage() {
    if (!state->turnOpen) beginTurn();
    const int message = state->inner->takeMessage();
    // Other messages reach the game but leave no event.
    if (message == messageQuit || message == messageClose) add(RecordedEvent::message, 0, message);
    return message;
}

// The counts move on after the wait, so the keys and pointer are asked afresh once it is over.
// Flushing by the clock is tried here too, since a turn may hold many pauses; a count of turns
// cannot have changed.
void recordPause(int milliseconds) {
    state->inner->pause(milliseconds);
    ++state->place.pause;
    ++state->stretch;
    if (state->settings.flushByClock) flushWhenDue();
}

void recordPlaySound(const char* path) { state->inner->playSound(path); }
void recordStopSound() { state->inner->stopSound(); }
int recordMessageBox(const char* text, const char* caption, int kind) {
    return state->inner->messageBox(text, caption, kind);
}

// Recorded at each call, even when the answer is the same, so there is one event to each question.
int64_t recordCalendarSeconds() {
    const int64_t answer = state->inner->calendarSeconds();
    add(RecordedEvent::calendar, 0, answer);
    return answer;
}

// The backend lowers the scale to what the display holds, and may refuse
// fullscreen: its answer is recorded at every opening.
OpenedWindow recordOpenWindow(const char* title, int scale, int colourBits, int fullscreenFlag) {
    const OpenedWindow window = state->inner->openWindow(title, scale, colourBits, fullscreenFlag);
    addWindowAnswer(answerOpen, {window.scale, window.fullscreen});
    return window;
}

// The loop closes the window once more after its last turn, with the tables
// still there: the world it ended in is kept.
void recordCloseWindow() {
    if (game.quitRequested) state->writer.addHashes(state->place, true, watchedWorldHashes());
    state->inner->closeWindow();
}

void recordClearContext() { state->inner->clearContext(); }
void recordPresent(const uint8_t* rgb, int scale) {
    state->inner->present(rgb, scale);
    // The next message taken begins a new turn. Pauses made before it still count on this one.
    state->turnOpen = false;
}
void recordMoveWindowToPointer(int width, int height) { state->inner->moveWindowToPointer(width, height); }
void recordShowCursor() { state->inner->showCursor(); }

// The initialiser goes by position, so the order must be that of Platform's members.
const Platform recorderPlatform = {
    recordKeyIsDown, recordPointerX, recordPointerY, recordTakeMessage, recordPause,
    recordPlaySound, recordStopSound, recordMessageBox, recordCalendarSeconds,
    recordOpenWindow, recordCloseWindow, recordClearContext, recordPresent,
    recordMoveWindowToPointer, recordShowCursor,
};

// Slots are named from where saves go ("map/3.map"), so a recording does not
// carry the player's directories.
std::string relativeName(const std::string& path) {
    // The first root that begins the path is cut off: with saves under "saves", "saves/map/3.map"
    // becomes "map/3.map". A path under neither root stays whole.
    for (const std::string& root : {saveRoot() + "/", gameDataPath("")})
        if (path.size() > root.size() && path.compare(0, root.size(), root) == 0) return path.substr(root.size());
    return path;
}

// Reads the real file for the game and records the outcome, failures included, with the bytes
// packed.
int recordRead(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
    const int result = readFileFromDisk(path, bytes, limit);
    RecordedRead read;
    read.path = relativeName(path);
    read.limit = limit;
    read.result = result;
    read.size = bytes.size();
    packBytes(bytes, read.packed);
    state->writer.addRead(state->place, read);
    state->readThisTurn = true;
    return result;
}
}  // namespace

// A recording still running is closed first, even if the new one then cannot be opened. The state
// becomes global only once the file is open, so a failure installs nothing.
const Platform* startRecording(const Platform& inner, const RecorderSettings& chosen, std::string& error) {
    if (state) stopRecording();
    auto fresh = std::make_unique<RecorderState>();
    fresh->inner = &inner;
    fresh->settings = chosen;
    std::map<std::string, std::string> header = chosen.header;
    header["game"] = "ORV";
    header["recorded"] = std::to_string(static_cast<long long>(std::time(nullptr)));
    // Unlike the assignments around it, this keeps a value the caller has given.
    header.try_emplace("start", "program start");
    header["starting world"] =
        "empty tables at program start: a new game follows from the recorded calendar answers and keys, "
        "a load from the recorded bytes of the file it read";
    header["hash interval"] = std::to_string(hashInterval);
    if (settings.surfaceWorlds) header["surface"] = "every new world has a surface grown from its world seed";
    // Listed by part number, which is also the part's bit in the mask of a hash event.
    std::string parts;
    for (int part = 0; part < worldPartCount; ++part) parts += (part ? " " : "") + std::string(worldPartName(part));
    header["hash parts"] = parts;
    if (!fresh->writer.open(chosen.path, header, error)) return nullptr;
    fresh->started = fresh->lastFlush = Clock::now();
    state = fresh.release();
    // The window scale the session starts with (--scale) is an answer too.
    addWindowAnswer(answerStart, {settings.windowScale, settings.fullscreen});
    setGameFileReader(recordRead);
    return &recorderPlatform;
}

// Returns true at once when nothing runs. The hook goes first, so that no read reaches a state
// about to be deleted.
bool stopRecording() {
    if (!state) return true;
    setGameFileReader(nullptr);
    stopWatchingWorld();
    add(RecordedEvent::time, 0, elapsedMilliseconds());
    state->writer.close(state->place.turn);
    // Asked after close, whose own writes can fail too.
    const bool good = !state->writer.failed();
    delete state;
    state = nullptr;
    return good;
}

uint64_t recordingBytes() { return state ? state->writer.bytesWritten() : 0; }

std::string recordDirectory() { return saveRoot() + "/record"; }

std::string newRecordingPath(const std::string& directory, const std::string& tag) {
    const std::time_t now = std::time(nullptr);
    // UTC, which recordingNameTime turns back with timegm.
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    // The process number keeps two sessions of the same second apart, where
    // the machine gives each its own.
    return directory + "/" + stamp + "-" + (tag.empty() ? std::to_string(getpid()) : tag) + ".orvrec";
}

int64_t recordingNameTime(const std::string& name) {
    std::tm parts{};
    int used = 0;
    // %n stores the characters used so far and is not counted among the 6. A full stamp is 8
    // digits, a dash and 6 digits, so "2027012-081530", a digit short, uses 14 and is refused.
    if (std::sscanf(name.c_str(), "%4d%2d%2d-%2d%2d%2d%n", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &used) != 6 || used != 15)
        return -1;
    // timegm would carry a day 40 into the next month instead of refusing it.
    if (parts.tm_mon < 1 || parts.tm_mon > 12 || parts.tm_mday < 1 || parts.tm_mday > 31 || parts.tm_hour > 23 ||
        parts.tm_min > 59 || parts.tm_sec > 60)
        return -1;
    // tm counts years from 1900 and months from 0: January 2027 is 127 and 0.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    return static_cast<int64_t>(timegm(&parts));
}

namespace {
// When a recording began: its name's stamp, else its header's; a file that
// tells neither counts as the oldest.
int64_t recordingStart(const std::filesystem::path& path) {
    const int64_t named = recordingNameTime(path.filename().string());
    if (named >= 0) return named;
    Recording recording;
    std::string error;
    if (!readRecordingHeader(path.string(), recording, error)) return -1;
    const auto recorded = recording.header.find("recorded");
    if (recorded == recording.header.end()) return -1;
    char* end = nullptr;
    const long long seconds = std::strtoll(recorded->second.c_str(), &end, 10);
    // Text after the number, as in "12x", leaves end on the x and gives -1.
    return end && *end == 0 && seconds >= 0 ? seconds : -1;
}
}  // namespace

// Gathers the recordings, sorts them and walks the list once, deleting what does not fit both
// limits. A directory that cannot be opened gives an empty list, and nothing is deleted.
void pruneRecordings(const std::string& directory, int sessions, uint64_t bytes, const std::string& running) {
    struct Kept {
        std::filesystem::path path;
        int64_t start;
        uint64_t size;
        bool running;
    };
    std::vector<Kept> found;
    std::error_code error;
    std::filesystem::path runningPath = running.empty() ? std::filesystem::path() : std::filesystem::path(running);
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.path().extension() != ".orvrec" || !entry.is_regular_file(error)) continue;
        // Compared as files, not as text, so another spelling of the same path still matches.
        const bool isRunning = !running.empty() && std::filesystem::equivalent(entry.path(), runningPath, error);
        found.push_back({entry.path(), recordingStart(entry.path()), static_cast<uint64_t>(entry.file_size(error)),
                         isRunning});
    }
    // The running session first, then newest first; names break ties.
    std::sort(found.begin(), found.end(), [](const Kept& a, const Kept& b) {
        if (a.running != b.running) return a.running;
        return a.start != b.start ? a.start > b.start : a.path.filename() > b.path.filename();
    });
    // Only what stays counts: a large old file that does not fit goes, and
    // the smaller ones before it in time may still stay.
    int keptCount = 0;
    uint64_t keptTotal = 0;
    for (const Kept& file : found) {
        // With 100 bytes allowed and files of 60, 70 and 30 from new to old, 60 stays, 70 goes
        // because it would make 130, and 30 stays, making 90. The running session stays whatever
        // its size, but uses up its share.
        if (file.running || (keptCount < sessions && keptTotal + file.size <= bytes)) {
            ++keptCount;
            keptTotal += file.size;
            continue;
        }
        std::filesystem::remove(file.path, error);
    }
}
