// orv-tool path: requests on a saved world, answered line by line.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

#include "base/random.h"
#include "path_levels.h"
#include "path_literal.h"
#include "persist/world_file.h"
#include "scratch_directory.h"
#include "test_support.h"
#include "tool_runner.h"
#include "world/generator.h"

namespace {
namespace fs = std::filesystem;

// The tool runs as a separate program and knows the world only through world.map. The same world
// also stays in this process's arrays, so a test can work out the expected answers from the
// terrain that was saved.
class PathTool : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        scratch = freshScratchDirectory("orv-path-tool");
        seedRandom(5);
        generateDungeons(worldDungeons);
        // The gaps have to be opened before the world is written, or the saved terrain would
        // differ from the terrain the expected answers are computed on.
        openWallGaps();
        std::string error;
        ASSERT_TRUE(writeWorldFile((scratch / "world.map").string(), error)) << error;
    }
    void TearDown() override {
        fs::remove_all(scratch);
        WorldTest::TearDown();
    }
    // The tool on the saved world with `queries` on standard input; paths are
    // the test's own, so nothing from outside reaches the shell.
    int run(const std::string& queries, std::string& out, std::string& err) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tool reads it.
        std::ofstream((scratch / "queries.txt").string()) << queries;
        const ToolRun tool =
            runTool("path " + (scratch / "world.map").string() + " <" + (scratch / "queries.txt").string(), scratch);
        out = tool.out;
        err = tool.err;
        return tool.status;
    }
    fs::path scratch;
};
}  // namespace

TEST_F(PathTool, AnswersAsTheStepByStepSearchDoes) {
    // The fixed seed gives the same 120 queries on each run, and this generator is separate from
    // the one that built the world.
    std::mt19937 random(9);
    LiteralPathSearch literal;
    std::string queries, expected;
    for (int q = 0; q < 120; ++q) {
        const int level = 1 + static_cast<int>(random() % 9);
        const auto floors = floorCells(level);
        const auto [x, y] = floors[random() % floors.size()];
        auto [gx, gy] = floors[random() % floors.size()];
        // Moves the goal by -1, 0 or 1 on each axis, so it may leave the floor. Multiples of 4 and
        // of 10 are even, so these altered goals all go to walk requests.
        if (q % 4 == 0) gx += static_cast<int>(random() % 3) - 1, gy += static_cast<int>(random() % 3) - 1;
        if (q % 10 == 0) gx = -7;
        const bool pursuit = q % 2;
        queries += std::string(pursuit ? "pursuit " : "walk ") + std::to_string(level) + " " + std::to_string(x) + " " +
                   std::to_string(y) + " " + std::to_string(gx) + " " + std::to_string(gy) + "\n";
        int stepX = 0, stepY = 0;
        // The step is printed only for result 1; other results print two dashes, whatever stepX
        // and stepY hold.
        const int result = literal.request(pursuit, x, y, level, gx, gy, stepX, stepY);
        expected += std::to_string(result) +
                    (result == 1 ? " " + std::to_string(stepX) + " " + std::to_string(stepY) : std::string(" - -")) + "\n";
    }
    std::string out, err;
    EXPECT_EQ(run(queries, out, err), 0) << err;
    EXPECT_EQ(out, expected);
    EXPECT_EQ(err, "");
}

TEST_F(PathTool, BadLinesAreReportedAndTheRestAnswered) {
    std::string out, err;
    const int status = run(
        "walk 1 32 32 32 32\n"
        "run 1 2 3 4 5\n"
        "walk 1 2 3\n"
        "pursuit 10 5 5 6 6\n"
        "walk 1 64 5 6 6\n"
        "walk 1 5 5 6 6x\n"
        "\n"
        "pursuit 1 32 32 32 32\n",
        out, err);
    // Status 1 goes with bad lines among answered ones, while an unreadable world gives 2 and no
    // answers. The two answers belong to the first and last lines, which both start on their goal.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "0 - -\n0 - -\n");
    std::istringstream lines(err);
    std::string line;
    for (const char* expect : {"line 2: unknown request 'run'", "line 3: expected", "line 4: LEVEL must be",
                               "line 5: SX must be", "line 6: GY must be"}) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_NE(line.find(expect), std::string::npos) << line;
    }
    // No sixth message may follow: the blank line yields neither an answer nor an error.
    EXPECT_FALSE(std::getline(lines, line)) << line;

    out.clear();
    err.clear();
    fs::remove(scratch / "world.map");
    EXPECT_EQ(run("walk 1 5 5 6 6\n", out, err), 2);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("cannot read world"), std::string::npos) << err;
}
