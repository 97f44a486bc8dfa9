/*
 * Runs the game in one of three ways: plainly on the window, on the window while recording, or as
 * a replay of a recorded file. In the last two, another Platform is put in front of the window
 * before the game starts, and the window is put back after the recording or replay has been
 * finished. A recording that can't be started falls back to plain play, while a replay that can't
 * be started ends with an error status.
 */
#include "platform/record/record_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/record/recorder.h"
#include "platform/record/recording.h"
#include "platform/record/replay.h"

namespace {
int playRecorded(const Platform& window, int (*game)(), const std::string& nameTag) {
    const std::string directory = recordDirectory();
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    RecorderSettings recorder;
    recorder.path = newRecordingPath(directory, nameTag);
    recorder.header["backend"] = "window";
    std::string why;
    // If the directory could not be made, startRecording is not called and why stays empty, so the
    // message below uses the directory's error instead.
    const Platform* recording = error ? nullptr : startRecording(window, recorder, why);
    if (!recording) {
        // The game is still played, only not kept.
        std::fprintf(stderr, "orv: this session is not recorded: %s\n",
                     error ? (directory + ": " + error.message()).c_str() : why.c_str());
        usePlatform(&window);
        return game();
    }
    pruneRecordings(directory, keptSessions, keptBytes, recorder.path);
    usePlatform(recording);
    const int status = game();
    // Stopped while the recording platform is still in place, after the game has returned. A
    // failed write is only reported; the status returned is still the game's.
    if (!stopRecording()) std::fprintf(stderr, "orv: the recording '%s' could not be written whole\n", recorder.path.c_str());
    usePlatform(&window);
    // The session just ended is the newest and stays.
    pruneRecordings(directory, keptSessions, keptBytes, recorder.path);
    return status;
}

// Returns 2 when the replay can't start, 1 when the recording is damaged, the world differs or the
// replay reports a problem, and 0 otherwise. The game's own return value is not used.
int playBack(const Platform& window, int (*game)(), const WindowSession& session) {
    const std::string& path = session.replayPath;
    Recording recording;
    std::string error;
    if (!readRecording(path, recording, error)) {
        std::fprintf(stderr, "orv: %s\n", error.c_str());
        return 2;
    }
    if (!recording.note.empty()) std::fprintf(stderr, "orv: %s: %s\n", path.c_str(), recording.note.c_str());
    // A recording that was not closed is played as far as it covers and doesn't change the status
    // by itself; only a damaged one sets it to 1 further down.
    if (!recording.closed || recording.damaged)
        std::fprintf(stderr, "orv: %s: %s; playing up to turn %d\n", path.c_str(), recording.problem.c_str(),
                     recording.coveredTurn);
    // Saves made by the recorded player go to a directory of the replay's own.
    ReplaySaves saves;
    // Set up before the game starts, so that its first save already goes there, and ended only
    // after the replay is finished and the window is back.
    if (!saves.begin(error)) {
        std::fprintf(stderr, "orv: %s\n", error.c_str());
        return 2;
    }
    ReplaySettings settings;
    settings.steer = true;
    settings.speed = session.speed;
    settings.viewerScale = session.scale;
    settings.canGoBack = !session.maker;
    usePlatform(startReplay(window, recording, settings));
    game();
    const ReplayOutcome outcome = finishReplay();
    usePlatform(&window);
    saves.end();
    int status = recording.damaged ? 1 : 0;
    // A negative value means that no difference was found, so 0 already counts as a mismatch.
    if (outcome.mismatchAfter >= 0) {
        std::fprintf(stderr, "orv: %s: the world differs from the recording: %s\n", path.c_str(),
                     describeMismatch(outcome).c_str());
        status = 1;
    }
    if (!outcome.problem.empty()) {
        std::fprintf(stderr, "orv: %s: %s\n", path.c_str(), outcome.problem.c_str());
        status = 1;
    }
    // Stays empty when there were no jumps, so the final line can print it either way.
    char jumps[96] = "";
    if (outcome.seeks > 0)
        std::snprintf(jumps, sizeof jumps, "; %d jumps, the slowest %.3f s, back %.3f s", outcome.seeks,
                      outcome.slowestSeekSeconds, outcome.slowestBackSeconds);
    std::fprintf(stderr, "orv: played %d turns of %s%s, %d world hashes checked%s\n", outcome.turns, path.c_str(),
                 outcome.stopped ? " (stopped)" : "", outcome.hashesChecked, jumps);
    return status;
}
}  // namespace

int runWindowSession(const WindowSession& session, const Platform& window, int (*game)()) {
    // A replay path is tested first and wins over the record flag, so a replay is never recorded
    // here.
    if (!session.replayPath.empty()) return playBack(window, game, session);
    if (!session.record) {
        usePlatform(&window);
        return game();
    }
    return playRecorded(window, game, session.nameTag);
}
