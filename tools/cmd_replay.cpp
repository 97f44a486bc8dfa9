// orv-tool replay: a recording played over the headless backend, every
// recorded world hash checked on the way.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "core/main_loop.h"
#include "platform/headless/headless.h"
#include "platform/record/recording.h"
#include "platform/record/replay.h"
#include "render/bmp_writer.h"
#include "tools/orv_tool.h"
#include "tools/run_options.h"

namespace {
// The recording's own start: a world read before the loop (orv-tool run
// --load-world) is read again, from the recorded bytes.
bool startsFromLoadedWorld(const Recording& recording, std::string& path) {
    for (const RecordedEvent& event : recording.events) {
        if (event.place.turn > 0) break;
        if (event.kind == RecordedEvent::read) {
            path = recording.reads[static_cast<size_t>(event.code)].path;
            return true;
        }
    }
    return false;
}
}  // namespace

int cmdReplay(int argc, char** argv) {
    std::string path;
    long long lastTurn = 0;
    bool log = false, script = false;
    ShotList shots;
    runOptions = RunOptions{};
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--log") == 0) {
            log = true;
            continue;
        }
        if (std::strcmp(arg, "--script") == 0) {
            script = true;
            continue;
        }
        if (arg[0] != '-') {
            if (!path.empty()) return toolError("replay reads one recording, not also '%s'", arg);
            if (!*arg) return toolError("replay needs a recording FILE, not ''");
            path = arg;
            continue;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!knownOption(arg, {"--to", "--shot", "--save-world"})) return toolError("unknown option '%s'", arg);
        if (!value) return toolError("%s needs a value", arg);
        ++i;
        if (std::strcmp(arg, "--to") == 0) {
            if (!parseIntArgument(value, lastTurn) || lastTurn < 1 || lastTurn > 100000000)
                return toolError("--to needs a whole number of at least 1, not '%s'", value);
        } else if (std::strcmp(arg, "--shot") == 0) {
            if (!parseShotArgument(value, shots)) return 2;
        } else if (std::strcmp(arg, "--save-world") == 0) {
            if (!*value) return toolError("--save-world needs a name, not ''");
            runOptions.saveWorldPath = value;
        } else {
            return toolError("unknown option '%s'", arg);
        }
    }
    if (path.empty()) return toolError("replay needs a recording FILE");

    Recording recording;
    std::string error;
    if (!readRecording(path, recording, error)) return toolError("%s", error.c_str());
    if (!recording.note.empty()) std::fprintf(stderr, "orv-tool: %s: %s\n", path.c_str(), recording.note.c_str());
    if (!recording.closed || recording.damaged)
        std::fprintf(stderr, "orv-tool: %s: %s; replaying up to turn %d\n", path.c_str(), recording.problem.c_str(),
                     recording.coveredTurn);
    if (recording.coveredTurn < 1) return toolError("%s holds no whole turn to replay", path.c_str());
    if (script) {
        std::vector<std::string> notes;
        std::fputs(recordingAsScript(recording, notes).c_str(), stdout);
        for (const std::string& note : notes) std::fprintf(stderr, "orv-tool: note: %s\n", note.c_str());
        return recording.damaged ? 1 : 0;
    }

    std::string loadedPath;
    if (startsFromLoadedWorld(recording, loadedPath)) runOptions.loadWorldPath = loadedPath;
    headlessReset();
    bool shotFailed = false;
    writeShotsAsPresented(shots, shotFailed);
    ReplaySettings settings;
    settings.lastTurn = static_cast<int32_t>(lastTurn);
    setGameDataDirectory(executableDirectory());
    // Saves made while replaying go to a directory of the replay's own,
    // never over the player's slots.
    ReplaySaves saves;
    if (!saves.begin(error)) return toolError("%s", error.c_str());
    usePlatform(startReplay(headlessPlatform, recording, settings));
    setGameHooks(runAfterStartUp, runAfterLoop);
    gameMain();
    const ReplayOutcome outcome = finishReplay();
    usePlatform(&headlessPlatform);
    setGameHooks(nullptr, nullptr);
    saves.end();

    if (log) printHeadlessLog();
    int status = runOptions.failed || shotFailed || recording.damaged ? 1 : 0;
    if (outcome.mismatchAfter >= 0) {
        std::fprintf(stderr, "orv-tool: %s: the world differs from the recording: %s\n", path.c_str(),
                     describeMismatch(outcome).c_str());
        status = 1;
    }
    if (!outcome.problem.empty()) {
        std::fprintf(stderr, "orv-tool: %s: %s\n", path.c_str(), outcome.problem.c_str());
        status = 1;
    }
    std::fprintf(stderr, "orv-tool: replayed %d turns of %s, %d world hashes checked%s\n", outcome.turns,
                 path.c_str(), outcome.hashesChecked, status == 0 ? ", all equal" : "");
    return status;
}
