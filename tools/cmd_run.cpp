// orv-tool run: the whole program (entry, loop, every block) over the
// headless backend, for a given number of turns.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "base/config.h"
#include "core/main_loop.h"
#include "core/maker.h"
#include "core/overlays.h"
#include "platform/game_directories.h"
#include "platform/headless/headless.h"
#include "platform/record/recorder.h"
#include "render/bmp_writer.h"
#include "tools/orv_tool.h"
#include "tools/run_options.h"

// Runs the whole program for a fixed number of turns over the headless backend, with optional
// scripted input, pictures, world files, recording and event log. cmdRun refuses bad options
// first, then sets up the backend, the directories and any recorder, and only then enters the game
// or the maker. The global runOptions links it to the hooks called during the run: they read the
// world paths from it and set failed, which becomes the exit status. orv-tool replay uses the same
// options, hooks and log printer.
RunOptions runOptions;

// Returns 0 for a good run and 1 when a shot, a world file or the recording failed. Refused
// arguments return the status of the error report instead.
int cmdRun(int argc, char** argv) {
    long long frames = -1;
    long long clock = 0;
    bool log = false;
    bool surface = false;
    std::string inputPath;
    ShotList shots;
    runOptions = RunOptions{};
    // Shots show the game's own frames unless asked for the overlays too.
    overlays = Overlays{};
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Only a look ahead: i moves on after the option is known to take a value, so --log and
        // the other plain flags never swallow the argument behind them.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(arg, "--log") == 0) {
            log = true;
            continue;
        }
        if (std::strcmp(arg, "--overlays") == 0) {
            overlays.enabled = true;
            continue;
        }
        if (std::strcmp(arg, "--surface") == 0) {
            surface = true;
            continue;
        }
        if (!knownOption(arg, {"--frames", "--clock", "--input", "--shot", "--save-world", "--load-world", "--save-dir",
                               "--record", "--edit"}))
            return toolError("unknown option '%s'", arg);
        if (!value) return toolError("%s needs a value", arg);
        // An empty name is no file.
        if (!*value && knownOption(arg, {"--input", "--save-world", "--load-world", "--save-dir", "--record", "--edit"}))
            return toolError("%s needs a name, not ''", arg);
        ++i;
        if (std::strcmp(arg, "--frames") == 0) {
            // The upper limit lets the count be cast to int for the turn limit.
            if (!parseIntArgument(value, frames) || frames < 1 || frames > 100000000)
                return toolError("--frames needs a whole number of at least 1, not '%s'", value);
        } else if (std::strcmp(arg, "--clock") == 0) {
            if (!parseIntArgument(value, clock)) return toolError("--clock needs a whole number, not '%s'", value);
        } else if (std::strcmp(arg, "--input") == 0) {
            inputPath = value;
        } else if (std::strcmp(arg, "--shot") == 0) {
            if (!parseShotArgument(value, shots)) return 2;
        } else if (std::strcmp(arg, "--save-world") == 0) {
            runOptions.saveWorldPath = value;
        } else if (std::strcmp(arg, "--load-world") == 0) {
            runOptions.loadWorldPath = value;
        } else if (std::strcmp(arg, "--save-dir") == 0) {
            runOptions.saveDirectory = value;
        } else if (std::strcmp(arg, "--edit") == 0) {
            runOptions.editPath = value;
            runOptions.edit = true;
        } else if (std::strcmp(arg, "--record") == 0) {
            runOptions.recordPath = value;
        } else {
            return toolError("unknown option '%s'", arg);
        }
    }
    if (frames < 0) return toolError("run needs --frames N");
    // A picture of a turn that never comes would silently be missing.
    for (const auto& [turn, image] : shots)
        if (turn > frames) return toolError("--shot %d:%s lies past the last of %lld frames", turn, image.c_str(), frames);

    std::vector<ScriptLine> script;
    if (!inputPath.empty()) {
        std::string text, error;
        // The script is read and parsed before the backend is touched, so a mistake in it ends the
        // command with nothing started.
        if (!readWholeFile(inputPath, text, inputScriptLimit, error)) return toolError("input file: %s", error.c_str());
        if (!parseInputScript(text, script, error))
            return toolError("%s: %s", inputPath.c_str(), error.c_str());
    }
    if (runOptions.edit && (!runOptions.loadWorldPath.empty() || !runOptions.saveWorldPath.empty()))
        return toolError("--edit works on its own FILE and saves it with Control+S, not with --load-world or --save-world");
    // Returns 0 at once without --load-world. Any other status has already been reported, so it is
    // passed on as it is.
    if (int status = prepareRunWorld(); status != 0) return status;

    headlessReset();
    settings.surfaceWorlds = surface ? 1 : 0;
    // Without --input this hands over an empty script. The local one must not be used after the
    // move.
    headlessSetScript(std::move(script));
    headlessSetTurnLimit(static_cast<int>(frames));
    headlessSetCalendar(clock);
    bool shotFailed = false;
    // shotFailed is filled in while the loop runs, so it has to outlive the loop and means
    // something only afterwards.
    writeShotsAsPresented(shots, shotFailed);
    usePlatform(&headlessPlatform);
    // The same pictures, sounds and save slots as the game beside it.
    GameDirectories directories;
    std::string directoryError;
    // A failure here is only a warning, because the run can go on without saving.
    if (!useGameDirectories(runOptions.saveDirectory, directories, directoryError))
        std::fprintf(stderr, "orv-tool: %s; saving will not work\n", directoryError.c_str());
    if (!runOptions.recordPath.empty()) {
        RecorderSettings recorder;
        recorder.path = runOptions.recordPath;
        recorder.flushByClock = false;
        recorder.header["backend"] = "headless (orv-tool run)";
        // Only a note for the reader: orv-tool replay finds the start world through the recorded
        // reads, not through this entry.
        if (!runOptions.loadWorldPath.empty()) recorder.header["start"] = "a loaded world (orv-tool run --load-world)";
        std::string error;
        const Platform* recording = startRecording(headlessPlatform, recorder, error);
        if (!recording) return toolError("%s", error.c_str());
        // The recorder takes the headless platform's place before the game starts, so the world
        // read in runAfterStartUp passes through it and is recorded.
        usePlatform(recording);
    }
    setGameHooks(runAfterStartUp, runAfterLoop);
    if (runOptions.edit) makerMain(runOptions.editPath);
    else gameMain();
    // stopRecording is called only when a recording was asked for. Its failure is added to failed,
    // so the run still prints its log before returning 1.
    if (!runOptions.recordPath.empty() && !stopRecording()) {
        toolError("cannot write '%s'", runOptions.recordPath.c_str());
        runOptions.failed = true;
    }
    // From here on nothing goes through the recorder, which has been stopped.
    usePlatform(&headlessPlatform);

    if (log) printHeadlessLog();
    if (runOptions.failed || shotFailed) return 1;
    return 0;
}

// Prints one line for each listed event in stored order, the turn first: a pause of 50
// milliseconds in turn 12 gives "12 pause 50".
void printHeadlessLog() {
    for (const HeadlessEvent& event : headlessEvents()) {
        switch (event.kind) {
            case HeadlessEvent::pause: std::printf("%d pause %d\n", event.turn, event.milliseconds); break;
            case HeadlessEvent::sound: std::printf("%d sound %s\n", event.turn, event.text.c_str()); break;
            case HeadlessEvent::soundStopped: std::printf("%d sound stopped\n", event.turn); break;
            case HeadlessEvent::messageBox:
                std::printf("%d message \"%s\" \"%s\"\n", event.turn, event.text.c_str(), event.caption.c_str());
                break;
            // Other kinds of event are left out of the log without a word.
            default: break;
        }
    }
}
