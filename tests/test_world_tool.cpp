// orv-tool's world commands, run as a player runs them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <sys/wait.h>

#include "persist/world_file.h"
#include "scratch_directory.h"
#include "tool_runner.h"

namespace {
namespace fs = std::filesystem;

// Gives each test its own directory through SetUp and TearDown, so files from one test can't upset
// the counts of another. runTool puts its stderr.txt there as well, but removes it before it
// returns, so a test that counts entries sees just what it made itself and what the tool left.
class WorldTool : public testing::Test {
protected:
    void SetUp() override {
        scratch = freshScratchDirectory("orv-world-tool");
    }
    void TearDown() override { fs::remove_all(scratch); }
    // The result goes unquoted into a shell command line, so the name and the scratch path must
    // hold no spaces or shell characters.
    std::string at(const char* name) const { return (scratch / name).string(); }
    fs::path scratch;
};
}  // namespace

TEST_F(WorldTool, NewGameIsTheSameWorldForTheSameSeedAndSetting) {
    ASSERT_EQ(runTool("new-game --seed 42 --clock 100 --out " + at("a.map"), scratch).status, 0);
    // Only b.map spells out 9600 attempts and it must equal a.map, so this pins 9600 as the value
    // used when the option is left out. If that default changes, this number must change with it.
    ASSERT_EQ(runTool("new-game --seed 42 --clock 100 --gap-attempts 9600 --out " + at("b.map"), scratch).status, 0);
    ASSERT_EQ(runTool("new-game --seed 42 --clock 100 --gap-attempts 3000 --out " + at("c.map"), scratch).status, 0);
    std::string a = fileText(at("a.map"));
    EXPECT_EQ(a.size(), static_cast<size_t>(worldFileSize));
    // Compared inside EXPECT_TRUE because a failed EXPECT_EQ would print both whole files.
    EXPECT_TRUE(a == fileText(at("b.map")));
    std::string c = fileText(at("c.map"));
    EXPECT_FALSE(a == c);
    // A level takes 64 x 64 = 4096 bytes, one per cell, row after row. The first nonzero byte at
    // 4096 + 64 + 1 = 4161 therefore means that level 0, and row 0 of level 1, are all zero.
    EXPECT_EQ(a.substr(0, 40959).find_first_not_of('\0'), static_cast<size_t>(4096 + 64 + 1));  // (1, 1) of level 1
    // The seed is saved in the last four bytes.
    EXPECT_EQ(a.substr(a.size() - 4), std::string("\x2a\0\0\0", 4));
}

TEST_F(WorldTool, AsciiPrintsALevelTopRowFirst) {
    ASSERT_EQ(runTool("new-game --seed 3 --clock 1 --out " + at("w.map"), scratch).status, 0);
    ToolRun run = runTool("ascii " + at("w.map") + " --level 1", scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    // 64 rows of 64 cells and a newline make 4160 characters. This has to be fatal, since the loop
    // below indexes run.out[i + 64] without a check of its own.
    ASSERT_EQ(run.out.size(), 64u * 65u);
    std::vector<std::string> lines;
    for (size_t i = 0; i < run.out.size(); i += 65) {
        EXPECT_EQ(run.out[i + 64], '\n');
        lines.push_back(run.out.substr(i, 64));
    }
    EXPECT_EQ(lines[0], "." + std::string(63, '='));   // row 63: the wall's top
    EXPECT_EQ(lines[63], std::string(64, '.'));         // row 0 stays void
    EXPECT_EQ(lines[63 - 32].substr(30, 5), "<<<<<");  // the first room's middle row ...
    EXPECT_EQ(run.out.find('?'), std::string::npos);
    EXPECT_EQ(run.out.find('L'), std::string::npos);    // ... and no stairs up on level 1
    EXPECT_NE(run.out.find('M'), std::string::npos);

    // Here the option comes before the file, above it came after: both orders must work.
    ToolRun surface = runTool("ascii --level 0 " + at("w.map"), scratch);
    EXPECT_EQ(surface.status, 0);
    EXPECT_EQ(surface.out.find_first_not_of(".\n"), std::string::npos);
}

TEST_F(WorldTool, CatalogListsEveryLevelOfEverySeed) {
    ToolRun run = runTool("catalog --seeds 4-5 --gap-attempts 3000", scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines;
    size_t start = 0;
    // Takes only text that a newline ends, so a last row without one is dropped and the count
    // below fails.
    for (size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(run.out.substr(start, end - start));
    // One heading, then nine levels for each of the seeds 4 and 5: 19 lines, the last at index 18.
    ASSERT_EQ(lines.size(), 1u + 2 * 9);
    EXPECT_EQ(lines[0].find("seed level rooms"), 0u);
    int seed, level, roomsHere, up, down, chests, candelabra, coffins, fountains, floor;
    // sscanf returns how many numbers it converted, so 10 proves that every variable was set
    // before it is read.
    ASSERT_EQ(std::sscanf(lines[1].c_str(), "%d %d %d %d %d %d %d %d %d %d", &seed, &level, &roomsHere, &up, &down,
                          &chests, &candelabra, &coffins, &fountains, &floor), 10);
    EXPECT_EQ(seed, 4);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(up, 0);
    EXPECT_EQ(down, 2);
    // Integer division: 12 rooms, for example, give 12 / 5 + 1 = 3.
    EXPECT_EQ(candelabra, roomsHere / 5 + 1);
    EXPECT_GT(floor, 1000);
    // Reads just the first five columns; chests and the variables after it still hold the values
    // of lines[1].
    ASSERT_EQ(std::sscanf(lines[18].c_str(), "%d %d %d %d %d", &seed, &level, &roomsHere, &up, &down), 5);
    EXPECT_EQ(seed, 5);
    EXPECT_EQ(level, 9);
    EXPECT_EQ(up, 2);
    EXPECT_EQ(down, 0);
}

// The saved counter is compared as four bytes, lowest first, and must be 2 after --frames 2;
// another frame count here needs other bytes below.
TEST_F(WorldTool, RunLoadsAndSavesTheWorld) {
    ASSERT_EQ(runTool("new-game --seed 8 --clock 1 --out " + at("start.map"), scratch).status, 0);
    ToolRun run = runTool("run --frames 2 --load-world " + at("start.map") + " --save-world " + at("end.map"), scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string start = fileText(at("start.map"));
    std::string end = fileText(at("end.map"));
    ASSERT_EQ(end.size(), start.size());
    EXPECT_TRUE(start.substr(0, 40959) == end.substr(0, 40959));  // same dungeons
    // The saved frame counter went on from the loaded one.
    EXPECT_EQ(end.substr(30279443, 4), std::string("\x02\0\0\0", 4));
}

TEST_F(WorldTool, RunShotsAreWrittenWholeOrNotAtAll) {
    ASSERT_EQ(runTool("run --frames 3 --shot 2:" + at("two.bmp"), scratch).status, 0);
    // A 54-byte header and three bytes a pixel: 54 + 230400 = 230454. A row is 960 bytes, a
    // multiple of four, so BMP adds no padding.
    EXPECT_EQ(fs::file_size(scratch / "two.bmp"), 54u + 320u * 240u * 3u);
    // A folder in the picture's place: the run fails and leaves no part behind.
    fs::create_directory(scratch / "in-the-way.bmp");
    const ToolRun run = runTool("run --frames 3 --shot 2:" + at("in-the-way.bmp"), scratch);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
    // The two are two.bmp and the folder; a leftover temporary file would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 2);
}

TEST_F(WorldTool, BadArgumentsAndBadFilesFailWithOneLineAndWriteNothing) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool reads it.
    std::ofstream(at("short.map")) << "not a world";
    // All cases share one directory, so a file written by any of them shows in the count after the
    // loop. The huge turn is 2^32 + 1, which would become 1 if cut to 32 bits.
    const std::string cases[] = {
        "new-game --out " + at("x.map"),
        "new-game --seed 1",
        "new-game --seed one --out " + at("x.map"),
        "new-game --seed 1 --gap-attempts 5000 --out " + at("x.map"),
        "new-game --seed 1 --clock --out " + at("x.map"),
        "new-game --seed 1 --out " + at("missing/x.map"),
        "new-game --seed 1 --colour red --out " + at("x.map"),
        "ascii " + at("short.map") + " --level 1",
        "ascii " + at("missing.map") + " --level 1",
        "ascii " + at("short.map"),
        "ascii " + at("short.map") + " --level 10",
        "catalog",
        "catalog --seeds 5-2",
        "catalog --seeds 1-x",
        "catalog --seeds 1-2 --gap-attempts 0",
        "run --frames 1 --load-world " + at("short.map") + " --save-world " + at("x.map"),
        "run --frames 1 --load-world " + at("missing.map"),
        // A turn past the int range is no turn 1; a turn never reached is
        // no silent missing picture; a folder is no input.
        "run --frames 5 --shot 4294967297:" + at("a.bmp"),
        "run --frames 5 --shot 6:" + at("a.bmp"),
        "run --frames 5 --input " + scratch.string(),
        "run --frames 5 --input " + at("missing.txt"),
        "check",
        "check " + at("short.map"),
        "check " + scratch.string(),
    };
    for (const std::string& arguments : cases) {
        SCOPED_TRACE(arguments);
        ToolRun run = runTool(arguments, scratch);
        // A crash gives a nonzero status too, so it takes the message checks below to tell a
        // refusal from one.
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.out, "");
        // With an empty message, find and size() - 1 would both be the largest size_t, and the
        // one-line check below would pass.
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find("orv-tool: "), 0u);
        // The first newline is also the last character, so there is exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
    }
    // Only short.map, written above, may remain.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 1);
}

// Each command names the option it does not know, before missing a value,
// and a file option refuses an empty name.
TEST_F(WorldTool, UnknownOptionsAreNamedAndEmptyFileNamesRefused) {
    // Each pair holds the arguments and the message without its prefix and newline. The shell
    // turns '' into an empty argument. No x.orvrec is created here, so replay has to judge its
    // arguments before it opens the recording.
    const std::pair<std::string, std::string> cases[] = {
        {"run --bogus", "unknown option '--bogus'"},
        {"run --frames 5 --colour", "unknown option '--colour'"},
        {"replay x.orvrec --bogus", "unknown option '--bogus'"},
        {"new-game --bogus", "unknown option '--bogus'"},
        {"render --bogus", "unknown option '--bogus'"},
        {"catalog --bogus", "unknown option '--bogus'"},
        {"surface --bogus", "unknown option '--bogus'"},
        {"run --frames", "--frames needs a value"},
        {"run --frames 5 --load-world ''", "--load-world needs a name, not ''"},
        {"run --frames 5 --save-world ''", "--save-world needs a name, not ''"},
        {"run --frames 5 --record ''", "--record needs a name, not ''"},
        {"run --frames 5 --input ''", "--input needs a name, not ''"},
        {"run --frames 5 --save-dir ''", "--save-dir needs a name, not ''"},
        {"replay ''", "replay needs a recording FILE, not ''"},
        {"replay x.orvrec --save-world ''", "--save-world needs a name, not ''"},
        {"replay x.orvrec y.orvrec", "replay reads one recording, not also 'y.orvrec'"},
    };
    for (const auto& [arguments, said] : cases) {
        SCOPED_TRACE(arguments);
        const ToolRun run = runTool(arguments, scratch);
        // Stricter than the test above: a wrong command line must give exactly 2, not just any
        // failure.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "orv-tool: " + said + "\n");
    }
}
