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
std::string newRecordingPath(const std::string& directory);
// Keeps the newest `sessions` recordings, and no more than `bytes` in all,
// deleting the oldest first.
inline constexpr int keptSessions = 20;
inline constexpr uint64_t keptBytes = 200ull * 1000 * 1000;
void pruneRecordings(const std::string& directory, int sessions, uint64_t bytes);
