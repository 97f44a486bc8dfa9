// A recording is a file from a stranger: its replay never writes where the
// player's saves are, even through a directory planted where replays used to
// keep theirs, and leaves nothing behind when it ends, also by a signal; as a
// script, nothing in the file becomes a line of input.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/input_script.h"
#include "platform/record/recording.h"
#include "tests/scratch_directory.h"
#include "tests/tool_runner.h"

namespace {
namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ReplaySafety : public testing::Test {
protected:
    void SetUp() override {
        scratch = freshScratchDirectory("orv-replay-safety");
        temporary = scratch / "tmp";
        player = scratch / "player";
        fs::create_directories(temporary);
        fs::create_directories(player / "map");
    }
    void TearDown() override { fs::remove_all(scratch); }

    // A session that starts a game and saves it to slot 1 at turn 40.
    fs::path recordSavingSession(int turns) {
        const fs::path input = scratch / "input.txt", file = scratch / "saving.orvrec";
        std::ofstream(input) << "3 down Return\n6 up Return\n40 down Control S 1\n42 up Control S 1\n";
        fs::create_directories(scratch / "saves");
        const ToolRun run = runTool("run --frames " + std::to_string(turns) + " --input " + input.string() +
                                        " --save-dir " + (scratch / "saves").string() + " --record " + file.string(),
                                    scratch);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(fs::exists(scratch / "saves/1.map"));
        return file;
    }

    // orv-tool replay FILE with the temporary folder here; `plant` runs in
    // the child first, which knows the process id the replay will have.
    pid_t startReplay(const fs::path& file, void (*plant)(const fs::path& temporary, const fs::path& player)) {
        const std::string tool = std::string(ORV_BUILD_DIR) + "/orv-tool";
        const std::string err = (scratch / "stderr.txt").string();
        const pid_t child = fork();
        if (child == 0) {
            if (plant) plant(temporary, player);
            setenv("TMPDIR", temporary.c_str(), 1);
            if (!freopen(err.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
            execl(tool.c_str(), tool.c_str(), "replay", file.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    }
    // Its wait status; a replay that has not ended within a minute is killed.
    static int waitFor(pid_t child) {
        int status = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ADD_FAILURE() << "the replay did not end";
                kill(child, SIGKILL);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return status;
    }

    fs::path scratch, temporary, player;
};
}  // namespace

TEST_F(ReplaySafety, APlantedDirectoryOrLinkNeverReceivesTheReplaysSave) {
    const fs::path file = recordSavingSession(600);
    // Where the replay of process PID once kept its saves: a directory whose
    // map/ is a link to the player's, or the name itself a link to them.
    using Plant = void (*)(const fs::path&, const fs::path&);
    const Plant plants[] = {
        [](const fs::path& folder, const fs::path& saves) {
            const fs::path planted = folder / ("orv-replay-" + std::to_string(getpid()));
            fs::create_directories(planted);
            fs::create_directory_symlink(saves / "map", planted / "map");
        },
        [](const fs::path& folder, const fs::path& saves) {
            fs::create_directory_symlink(saves, folder / ("orv-replay-" + std::to_string(getpid())));
        },
    };
    for (const Plant plant : plants) {
        const int status = waitFor(startReplay(file, plant));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << fileText(scratch / "stderr.txt");
        EXPECT_TRUE(namesIn(player / "map").empty());
        // Only the planted name is left: the replay's own directory is gone.
        const std::vector<std::string> left = namesIn(temporary);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_TRUE(fs::is_symlink(temporary / left[0]) || fs::is_symlink(temporary / left[0] / "map"));
        fs::remove_all(temporary / left[0]);
    }
}

TEST_F(ReplaySafety, AReplayEndedByASignalLeavesNoDirectoryBehind) {
    const fs::path file = recordSavingSession(20000);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const pid_t child = startReplay(file, nullptr);
        // Its directory, private to the player, with its map folder in it.
        fs::path made;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (made.empty() && std::chrono::steady_clock::now() < until) {
            for (const auto& entry : fs::directory_iterator(temporary))
                if (fs::exists(entry.path() / "map")) made = entry.path();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(made.filename().string().rfind("orv-replay-", 0), 0u);
        struct stat status {};
        ASSERT_EQ(stat(made.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        // Past the save at turn 40, so that there is a file to remove.
        const auto saved = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(made / "map/1.map") && std::chrono::steady_clock::now() < saved)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        kill(child, signal);
        const int ended = waitFor(child);
        ASSERT_TRUE(WIFSIGNALED(ended)) << "the replay ended before the signal came";
        EXPECT_EQ(WTERMSIG(ended), signal);
        EXPECT_TRUE(namesIn(temporary).empty());
    }
}

TEST_F(ReplaySafety, AFailedReplayRemovesItsDirectoryToo) {
    const fs::path file = recordSavingSession(600);
    // A picture that cannot be written fails the replay after it has played.
    setenv("TMPDIR", temporary.c_str(), 1);
    const ToolRun here = runTool("replay " + file.string() + " --shot 100:" + (scratch / "missing/x.bmp").string(), scratch);
    unsetenv("TMPDIR");
    EXPECT_EQ(here.status, 1);
    EXPECT_TRUE(namesIn(temporary).empty());
}

// Header fields and read paths are text from the file: a line break in them
// would start a script line of its own.
TEST(ReplayScript, NothingInTheFileBecomesAScriptLine) {
    Recording recording;
    recording.header["version"] = "1\n5 down Control S 1";
    recording.header["a\nb"] = "\\x0a";
    recording.events.push_back({RecordedEvent::key, {4, 0}, 'A', 1});
    recording.events.push_back({RecordedEvent::key, {4, 0}, 250, 1});  // no key has this code
    recording.events.push_back({RecordedEvent::read, {6, 0}, 0, 0});
    RecordedRead read;
    read.path = "map/1.map\n6 down Control S 2\r\x01";
    read.result = gameFileNotRead;
    recording.reads.push_back(read);
    recording.coveredTurn = 10;
    std::vector<std::string> notes;
    const std::string script = recordingAsScript(recording, notes);
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);)
        if (line.empty() || line[0] != '#') lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"1 pointer 0 0", "4 down A"}));
    EXPECT_NE(script.find("# version: 1\\x0a5 down Control S 1\n"), std::string::npos);
    EXPECT_NE(script.find("# a\\x0ab: \\x5cx0a\n"), std::string::npos);
    EXPECT_NE(script.find("map/1.map\\x0a6 down Control S 2\\x0d\\x01"), std::string::npos);
    for (const std::string& note : notes) EXPECT_EQ(note.find('\n'), std::string::npos);
    std::vector<ScriptLine> parsed;
    std::string error;
    EXPECT_TRUE(parseInputScript(script, parsed, error)) << error;
}
