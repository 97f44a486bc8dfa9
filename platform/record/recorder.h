// The flight recorder: a Platform that passes every call on to another and
// writes down what the game was answered, so that the session can be played
// again exactly (see platform/record/replay.h). Only changes of an answer are kept,
// each with the place in the loop where the game first saw it; within one
// stretch between pauses the game is given the same answer every time it
// asks, as the backends' polled state already does.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/platform.h"

struct RecorderSettings {
    std::string path;
    // The window flushes by the clock, at least once a second; headless
    // runs flush every flushTurns turns, so their files do not depend on speed.
    bool flushByClock = true;
    int flushTurns = 60;
    // Extra header fields: what the session started from, the backend.
    std::map<std::string, std::string> header;
};

// Begins a recording over `inner`, which must outlive it; returns the
// platform to use, or nullptr with `error` set. Loads are read through the
// recorder (setGameFileReader) while it runs.
const Platform* startRecording(const Platform& inner, const RecorderSettings& chosen, std::string& error);
// Writes what is left and the closing block; false when any write failed.
bool stopRecording();
// Size so far of the recording in bytes.
uint64_t recordingBytes();

// The session recordings: beside the saves' map/ directory.
std::string recordDirectory();
// A fresh file name there for a session starting now.
std::string newRecordingPath(const std::string& directory, const std::string& tag = "");
// Keeps the newest `sessions` recordings, and no more than `bytes` in all,
// deleting the oldest first. Recordings are ordered by the start time in
// their names (or, for a file renamed, the one in its header), never by the
// file's own dates; `running`, the session under way, is always kept.
inline constexpr int keptSessions = 20;
inline constexpr uint64_t keptBytes = 200ull * 1000 * 1000;
void pruneRecordings(const std::string& directory, int sessions, uint64_t bytes, const std::string& running = "");
// The start time a recording's name begins with ("20270102-081530-..."), in
// seconds since 1970; -1 when it does not begin with one.
int64_t recordingNameTime(const std::string& name);
