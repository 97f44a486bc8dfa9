// orv-tool replay: a recording played over the headless backend, every
// recorded world hash checked on the way.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "core/main_loop.h"
#include "core/overlays.h"
#include "platform/headless/headless.h"
#include "platform/record/recording.h"
#include "platform/record/replay.h"
#include "render/bmp_writer.h"
#include "tools/orv_tool.h"
#include "tools/run_options.h"

namespace {
// Plays a recording through gameMain over the headless backend and reports whether the world kept
// matching the recorded hashes. cmdReplay reads the recording, then either prints it as an input
// script or puts the shots, save directory, replay platform and hooks in place before the loop
// starts. The start world and the save name travel in the global runOptions, which the hooks
// shared with orv-tool run read during the loop. Afterwards finishReplay gives the outcome, the
// platform and hooks are put back, and the exit status is worked out.
bool parseSeekArgument(const char* value, PlannedSeek& seek) {
    const char* colon = std::strchr(value, ':');
    long long at = 0, to = 0;
    // "120:40" gives at 120 and to 40, a jump back. The test for a colon must come first, as the
    // string is cut at that pointer.
    if (!colon || !parseIntArgument(std::string(value, colon).c_str(), at) || !parseIntArgument(colon + 1, to))
        return false;
    // Turns count from 1, and the upper limit keeps both numbers inside int32_t for the casts
    // below.
    if (at < 1 || to < 1 || at > 100000000 || to > 100000000) return false;
    seek = {static_cast<int32_t>(at), static_cast<int32_t>(to)};
    return true;
}

// The recording's own start: a world read before the loop (orv-tool run
// --load-world) is read again, from the recorded bytes.
bool startsFromLoadedWorld(const Recording& recording, std::string& path) {
    for (const RecordedEvent& event : recording.events) {
        // Only reads made before the first turn can be the start world, so the search ends at the
        // first event of a later turn.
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
    // 0 means "not given" for both, which is why --to and --from accept nothing below 1.
    long long lastTurn = 0, firstShown = 0;
    std::vector<PlannedSeek> seeks;
    bool log = false, script = false;
    ShotList shots;
    // These options are global and shared with orv-tool run, so they are cleared before any are
    // filled in.
    runOptions = RunOptions{};
    // Shots show the game's own frames unless asked for the overlays too.
    overlays = Overlays{};
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--overlays") == 0) {
            overlays.enabled = true;
            continue;
        }
        if (std::strcmp(arg, "--log") == 0) {
            log = true;
            continue;
        }
        if (std::strcmp(arg, "--script") == 0) {
            script = true;
            continue;
        }
        // An empty argument gets in here as well, because its first character is the terminator;
        // hence the separate test for it.
        if (arg[0] != '-') {
            if (!path.empty()) return toolError("replay reads one recording, not also '%s'", arg);
            if (!*arg) return toolError("replay needs a recording FILE, not ''");
            path = arg;
            continue;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!knownOption(arg, {"--to", "--from", "--seek", "--shot", "--save-world"}))
            return toolError("unknown option '%s'", arg);
        if (!value) return toolError("%s needs a value", arg);
        ++i;
        if (std::strcmp(arg, "--to") == 0) {
            if (!parseIntArgument(value, lastTurn) || lastTurn < 1 || lastTurn > 100000000)
                return toolError("--to needs a whole number of at least 1, not '%s'", value);
        } else if (std::strcmp(arg, "--from") == 0) {
            if (!parseIntArgument(value, firstShown) || firstShown < 1 || firstShown > 100000000)
                return toolError("--from needs a whole number of at least 1, not '%s'", value);
        } else if (std::strcmp(arg, "--seek") == 0) {
            PlannedSeek seek;
            if (!parseSeekArgument(value, seek)) return toolError("--seek needs AT:TO, two turns from 1 on, not '%s'", value);
            seeks.push_back(seek);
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
    // The two are compared only when --to was given: --from 50 --to 40 is refused, while --from 50
    // alone is accepted.
    if (lastTurn > 0 && firstShown > lastTurn) return toolError("--from %lld is after --to %lld", firstShown, lastTurn);

    Recording recording;
    std::string error;
    if (!readRecording(path, recording, error)) return toolError("%s", error.c_str());
    if (!recording.note.empty()) std::fprintf(stderr, "orv-tool: %s: %s\n", path.c_str(), recording.note.c_str());
    // Such a recording is still played as far as its whole turns go. Damage makes the exit status
    // 1 in the end; a recording that was merely not closed does not.
    if (!recording.closed || recording.damaged)
        std::fprintf(stderr, "orv-tool: %s: %s; replaying up to turn %d\n", path.c_str(), recording.problem.c_str(),
                     recording.coveredTurn);
    if (recording.coveredTurn < 1) return toolError("%s holds no whole turn to replay", path.c_str());
    // The script alone goes to standard output and the notes to standard error, so the output can
    // be redirected into an input file. Nothing has been started yet, so there is nothing to shut
    // down.
    if (script) {
        std::vector<std::string> notes;
        std::fputs(recordingAsScript(recording, notes).c_str(), stdout);
        for (const std::string& note : notes) std::fprintf(stderr, "orv-tool: note: %s\n", note.c_str());
        return recording.damaged ? 1 : 0;
    }

    std::string loadedPath;
    // runAfterStartUp picks this path up inside gameMain. Unlike orv-tool run, the file is not
    // checked beforehand.
    if (startsFromLoadedWorld(recording, loadedPath)) runOptions.loadWorldPath = loadedPath;
    headlessReset();
    // Shots are of the replayed turns, which a jump back plays again.
    bool shotFailed = false;
    writeShotsAsPresented(shots, shotFailed, replayedTurn);
    // This local hides the game's global settings for the rest of the function.
    ReplaySettings settings;
    settings.lastTurn = static_cast<int32_t>(lastTurn);
    settings.firstShownTurn = static_cast<int32_t>(firstShown);
    settings.seeks = seeks;
    setGameDataDirectory(executableDirectory());
    // Saves made while replaying go to a directory of the replay's own,
    // never over the player's slots.
    ReplaySaves saves;
    if (!saves.begin(error)) return toolError("%s", error.c_str());
    // The replay platform is built over the headless one and must be in use before gameMain makes
    // its first call.
    usePlatform(startReplay(headlessPlatform, recording, settings));
    setGameHooks(runAfterStartUp, runAfterLoop);
    gameMain();
    // Taken while the replay platform is still installed; only then is the plain headless one put
    // back.
    const ReplayOutcome outcome = finishReplay();
    usePlatform(&headlessPlatform);
    setGameHooks(nullptr, nullptr);
    // The directory for saves has to last through the whole loop, so it is ended only here.
    saves.end();

    if (log) printHeadlessLog();
    int status = runOptions.failed || shotFailed || recording.damaged ? 1 : 0;
    // A negative mismatchAfter means that no difference was found.
    if (outcome.mismatchAfter >= 0) {
        std::fprintf(stderr, "orv-tool: %s: the world differs from the recording: %s\n", path.c_str(),
                     describeMismatch(outcome).c_str());
        status = 1;
    }
    if (!outcome.problem.empty()) {
        std::fprintf(stderr, "orv-tool: %s: %s\n", path.c_str(), outcome.problem.c_str());
        status = 1;
    }
    if (outcome.seeks > 0)
        std::fprintf(stderr, "orv-tool: %d jumps, the slowest %.3f s, back %.3f s; %d turns kept, %.1f MB\n",
                     outcome.seeks, outcome.slowestSeekSeconds, outcome.slowestBackSeconds, outcome.snapshots,
                     static_cast<double>(outcome.snapshotBytes) / 1e6);
    // "all equal" is printed only for status 0, so a failed shot or a damaged recording drops it
    // even when every checked hash matched.
    std::fprintf(stderr, "orv-tool: replayed %d turns of %s, %d world hashes checked%s\n", outcome.turns,
                 path.c_str(), outcome.hashesChecked, status == 0 ? ", all equal" : "");
    return status;
}
