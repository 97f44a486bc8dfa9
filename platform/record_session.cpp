/*
 * Runs one session of the game in a window, either recorded, unrecorded or as the playback of a
 * recording. runWindowSession reads the arguments and picks the route; playRecorded and playBack
 * each put their own platform in place with usePlatform, call game(), close the recording or
 * replay, and then put the plain window back. Problems go to stderr, and the result is the
 * program's exit status.
 */
#include "platform/record_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/recorder.h"
#include "platform/recording.h"
#include "platform/replay.h"

namespace {
// The status is the game's own: a recording that cannot start or be written whole is reported but
// does not change it.
int playRecorded(const Platform& window, int (*game)()) {
    const std::string directory = recordDirectory();
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    RecorderSettings recorder;
    recorder.path = newRecordingPath(directory);
    recorder.header["backend"] = "window";
    std::string why;
    const Platform* recording = error ? nullptr : startRecording(window, recorder, why);
    if (!recording) {
        // The game is still played, only not kept.
        std::fprintf(stderr, "orv: this session is not recorded: %s\n",
                     error ? (directory + ": " + error.message()).c_str() : why.c_str());
        usePlatform(&window);
        return game();
    }
    // Pruned here and again after stopRecording(), when this session's own file is finished and
    // counts too.
    pruneRecordings(directory, keptSessions, keptBytes);
    usePlatform(recording);
    const int status = game();
    if (!stopRecording()) std::fprintf(stderr, "orv: the recording '%s' could not be written whole\n", recorder.path.c_str());
    usePlatform(&window);
    pruneRecordings(directory, keptSessions, keptBytes);
    return status;
}

// Returns 2 when playback cannot start, 1 when the recording is damaged, the world differs or the
// replay reports a problem, and otherwise 0. What game() returns is dropped.
int playBack(const Platform& window, int (*game)(), const std::string& path, double speed) {
    Recording recording;
    std::string error;
    if (!readRecording(path, recording, error)) {
        std::fprintf(stderr, "orv: %s\n", error.c_str());
        return 2;
    }
    if (!recording.closed)
        std::fprintf(stderr, "orv: %s: %s; playing up to turn %d\n", path.c_str(), recording.problem.c_str(),
                     recording.coveredTurn);
    // Saves made by the recorded player go to a scratch directory.
    char scratch[] = "/tmp/orv-replay-XXXXXX";
    // mkdtemp writes the new name over the X's, so scratch must be a writable array; from here on
    // it holds the real path.
    if (!mkdtemp(scratch)) {
        std::fprintf(stderr, "orv: no scratch directory for the replay's saves: %s\n", std::strerror(errno));
        return 2;
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(scratch) / "map", ignored);
    setSaveDirectory(scratch);
    ReplaySettings settings;
    settings.steer = true;
    settings.speed = speed;
    usePlatform(startReplay(window, recording, settings));
    game();
    const ReplayOutcome outcome = finishReplay();
    usePlatform(&window);
    setSaveDirectory("");
    std::filesystem::remove_all(scratch, ignored);
    int status = recording.damaged ? 1 : 0;
    // Negative means no mismatch; 0 is already a turn to report.
    if (outcome.mismatchAfter >= 0) {
        std::fprintf(stderr, "orv: %s: the world differs from the recording after turn %d\n", path.c_str(),
                     outcome.mismatchAfter);
        status = 1;
    }
    if (!outcome.problem.empty()) {
        std::fprintf(stderr, "orv: %s: %s\n", path.c_str(), outcome.problem.c_str());
        status = 1;
    }
    std::fprintf(stderr, "orv: played %d turns of %s%s, %d world hashes checked\n", outcome.turns, path.c_str(),
                 outcome.stopped ? " (stopped)" : "", outcome.hashesChecked);
    return status;
}
}  // namespace

int runWindowSession(int argc, char** argv, const Platform& window, int (*game)()) {
    bool record = true;
    std::string replayPath;
    double speed = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-record") == 0) record = false;
        if (std::strcmp(argv[i], "--replay") == 0 || std::strcmp(argv[i], "--speed") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "orv: %s needs a value\n", argv[i]);
                return 2;
            }
            // Steps past the value so it is not read as an option itself: with --speed at 1, i
            // becomes 2 and argv[i - 1] is still --speed.
            const char* value = argv[++i];
            if (std::strcmp(argv[i - 1], "--replay") == 0) {
                replayPath = value;
                continue;
            }
            char* end = nullptr;
            speed = std::strtod(value, &end);
            // The range is tested negated so that "nan", which fails every comparison, is refused
            // too; *end refuses trailing text, as in "2x".
            if (!end || *end || !(speed >= 1.0 / 16 && speed <= 64)) {
                std::fprintf(stderr, "orv: --speed needs a number from 0.0625 to 64, not '%s'\n", value);
                return 2;
            }
        }
    }
    // A replay wins over --no-record, whatever their order.
    if (!replayPath.empty()) return playBack(window, game, replayPath, speed);
    if (!record) {
        usePlatform(&window);
        return game();
    }
    return playRecorded(window, game);
}
