// A level out to Tiled or a PNG and back: the same bytes again, Tiled's own
// saving read back, and every file that would break the world refused with
// its line and reason.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_support.h"
#include "scratch_directory.h"
#include "tool_runner.h"

namespace {
namespace fs = std::filesystem;

class LevelExchange : public testing::Test {
protected:
    void SetUp() override {
        scratch = freshScratchDirectory("orv-level");
        ASSERT_EQ(tool("new-game --seed 7 --clock 1000 --out " + at("dungeon.map")).status, 0);
        ASSERT_EQ(tool("surface --seed 4 --in " + at("dungeon.map") + " --out " + at("world.map")).status, 0);
    }
    void TearDown() override { fs::remove_all(scratch); }
    ToolRun tool(const std::string& arguments) { return runTool(arguments, scratch); }
    std::string at(const std::string& name) const { return (scratch / name).string(); }
    // The exported map of a level with one line's text replaced.
    void exportAndEdit(int level, const std::string& from, const std::string& to, const std::string& name) {
        ASSERT_EQ(tool("level export " + at("world.map") + " --level " + std::to_string(level) + " --out " + at(name)).status, 0);
        std::string text = fileText(scratch / name);
        const size_t place = text.find(from);
        ASSERT_NE(place, std::string::npos) << from;
        text.replace(place, from.size(), to);
        std::ofstream(scratch / name, std::ios::binary) << text;
    }
    fs::path scratch;
};

TEST_F(LevelExchange, ExportThenImportGivesTheSameBytes) {
    for (const char* file : {"l.tmj", "l.png"})
        for (int level : {0, 1, 5}) {
            const std::string l = std::to_string(level);
            ASSERT_EQ(tool("level export " + at("world.map") + " --level " + l + " --out " + at(file)).status, 0);
            const ToolRun back =
                tool("level import " + at("world.map") + " --level " + l + " --in " + at(file) + " --out " + at("back.map"));
            ASSERT_EQ(back.status, 0) << back.err;
            EXPECT_TRUE(fileBytes(scratch / "world.map") == fileBytes(scratch / "back.map")) << file << " level " << level;
        }
}

TEST_F(LevelExchange, AnEditedLevelComesIn) {
    // The top row of the surface made road but for its last cell.
    ASSERT_EQ(tool("level export " + at("world.map") + " --level 0 --out " + at("l.tmj")).status, 0);
    std::string text = fileText(scratch / "l.tmj");
    const size_t row = text.find("\"data\": [\n") + 10;
    std::string roads = "      ";
    for (int x = 0; x < 63; ++x) roads += "23,";
    const size_t lastComma = text.rfind(',', text.find('\n', row) - 2);
    text.replace(row, lastComma + 1 - row, roads);
    std::ofstream(scratch / "l.tmj", std::ios::binary) << text;
    const ToolRun in = tool("level import " + at("world.map") + " --level 0 --in " + at("l.tmj") + " --out " + at("new.map"));
    ASSERT_EQ(in.status, 0) << in.err;
    const std::vector<uint8_t> made = fileBytes(scratch / "new.map"), old = fileBytes(scratch / "world.map");
    ASSERT_EQ(made.size(), old.size());
    for (int x = 0; x < 63; ++x) EXPECT_EQ(made[63 * 64 + x], 22) << x;
    EXPECT_EQ(made[63 * 64 + 63], old[63 * 64 + 63]);
}

TEST_F(LevelExchange, RefusalsNameTheLineAndTheReason) {
    struct Case {
        const char* why;
        int level;
        const char* from;
        const char* to;
        const char* said;
    };
    // Line 8 of an exported map is the top row of the level; its first tile
    // is cell (0, 63), void on a dungeon level.
    const Case cases[] = {
        {"not a cell code", 3, "\"data\": [\n      0,", "\"data\": [\n      3000,",
         "line 8: tile 3000 at (0, 63) is not a cell code"},
        {"flipped", 3, "\"data\": [\n      0,", "\"data\": [\n      2147483710,",
         "line 8: tile at (0, 63) is flipped or rotated"},
        {"the wrong size", 3, "\"width\": 64, \"height\": 64, \"tilewidth\"", "\"width\": 32, \"height\": 64, \"tilewidth\"",
         "line 1: the map is not 64 x 64 tiles"},
        {"packed data", 3, "\"data\": [", "\"encoding\": \"base64\", \"data\": [",
         "line 7: layer data in base64; save the layer as CSV"},
        {"not closed", 3, "\"layers\": [", "\"layers\": [[", "line 73: ',' or ']' should be here"},
    };
    for (const Case& c : cases) {
        exportAndEdit(c.level, c.from, c.to, "bad.tmj");
        const ToolRun in = tool("level import " + at("world.map") + " --level " + std::to_string(c.level) + " --in " +
                                at("bad.tmj") + " --out " + at("bad.map"));
        EXPECT_EQ(in.status, 2) << c.why;
        EXPECT_NE(in.err.find(c.said), std::string::npos) << c.why << ": " << in.err;
        EXPECT_FALSE(fs::exists(scratch / "bad.map")) << c.why;
    }
}

// The stairs of the surface: a pair down to level 1 that loses one half, and
// stairs that lead nowhere.
TEST_F(LevelExchange, StairsThatLoseTheirPairAreRefused) {
    ASSERT_EQ(tool("level export " + at("world.map") + " --level 0 --out " + at("l.tmj")).status, 0);
    const std::string map = fileText(scratch / "l.tmj");
    // The first stairs down (gid 78) becomes plain (gid 11); a plain cell
    // becomes stairs up (gid 77), which the surface cannot have.
    for (const auto& [from, to, said] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"78", "11", "would lose their stairs down"}, {"11,", "77,", "lead out of the world"}}) {
        std::string text = map;
        const size_t data = text.find("\"data\"");
        size_t place = text.find("," + from, data);
        if (from == "11,") place = text.find(",11,", data);
        ASSERT_NE(place, std::string::npos);
        text.replace(place + 1, from.size(), to);
        std::ofstream(scratch / "bad.tmj", std::ios::binary) << text;
        const ToolRun in =
            tool("level import " + at("world.map") + " --level 0 --in " + at("bad.tmj") + " --out " + at("bad.map"));
        EXPECT_EQ(in.status, 2);
        EXPECT_NE(in.err.find(said), std::string::npos) << in.err;
        EXPECT_NE(in.err.find(": line "), std::string::npos) << in.err;
    }
}

TEST_F(LevelExchange, APngOfOtherColoursOrSizesIsRefused) {
    ASSERT_EQ(tool("level export " + at("world.map") + " --level 2 --out " + at("l.png")).status, 0);
    std::vector<uint8_t> png = fileBytes(scratch / "l.png");
    png[20] ^= 1;  // the width, and with it the header's check sum
    writeFileBytes(scratch / "bad.png", png);
    ToolRun in = tool("level import " + at("world.map") + " --level 2 --in " + at("bad.png") + " --out " + at("bad.map"));
    EXPECT_EQ(in.status, 2);
    EXPECT_NE(in.err.find("check sum"), std::string::npos) << in.err;
    // A picture of the right size in colours of no cell: ImageMagick draws it.
    if (std::system(("convert -size 64x64 xc:#123456 PNG24:" + at("grey.png") + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no ImageMagick";
    in = tool("level import " + at("world.map") + " --level 2 --in " + at("grey.png") + " --out " + at("bad.map"));
    EXPECT_EQ(in.status, 2);
    EXPECT_NE(in.err.find("pixel (0, 63) is #123456, the colour of no cell code"), std::string::npos) << in.err;
}

// Debian's Tiled opens the map with the game's tileset and saves it again.
TEST_F(LevelExchange, TiledItselfSavesAMapThatReadsBack) {
    if (std::system("command -v tiled >/dev/null 2>&1") != 0) GTEST_SKIP() << "tiled is not installed";
    ASSERT_EQ(tool("level export " + at("world.map") + " --level 0 --out " + at("l.tmj")).status, 0);
    const std::string command = "cd " + scratch.string() +
                                " && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + scratch.string() +
                                " timeout 120 tiled --export-map json l.tmj saved.json >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_NE(fileText(scratch / "saved.json"), fileText(scratch / "l.tmj"));  // Tiled's own layout
    const ToolRun back =
        tool("level import " + at("world.map") + " --level 0 --in " + at("saved.json") + " --out " + at("back.map"));
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_TRUE(fileBytes(scratch / "world.map") == fileBytes(scratch / "back.map"));
}
}  // namespace
