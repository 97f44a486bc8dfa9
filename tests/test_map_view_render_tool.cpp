// orv-tool render: the game screen of a slot file, as a picture.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "base/frame_buffers.h"
#include "base/view.h"
#include "persist/world_file.h"
#include "render/map_view.h"
#include "scratch_directory.h"
#include "test_map_view_support.h"
#include "tool_runner.h"

namespace {
namespace fs = std::filesystem;

// Each test works in a fresh scratch directory that is removed afterwards. The tests count its
// entries to prove what the tool left behind, so a file added by a test changes the expected
// counts. The base class is set up first and torn down last.
class RenderTool : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        scratch = freshScratchDirectory("orv-render-tool");
    }
    void TearDown() override {
        fs::remove_all(scratch);
        WorldTest::TearDown();
    }
    std::string at(const char* name) const { return (scratch / name).string(); }
    fs::path scratch;
};
}  // namespace

TEST_F(RenderTool, DrawsTheSameScreenAsTheGame) {
    // Both sides start from this one file: the tool draws it in its own run, and the test loads it
    // again below.
    ASSERT_EQ(runTool("new-game --seed 11 --clock 5 --out " + at("w.map"), scratch).status, 0);
    const ToolRun run =
        runTool("render " + at("w.map") + " --level 1 --view 60,0 --selected 2 --pointer 100,120 --out " +
                    at("s.bmp"),
                scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string picture = fileText(scratch / "s.bmp");
    // A 54-byte BMP header, then three bytes a pixel. A row is 320 * 3 = 960 bytes, already a
    // multiple of four, so no row padding enters the sum: 230454 bytes in all.
    ASSERT_EQ(picture.size(), 54u + 320u * 240u * 3u);

    // The same world through the first steps of the game's own frame: view
    // clamped, map, status lines and panel.
    std::string error;
    ASSERT_TRUE(readWorldFile(at("w.map"), error)) << error;
    game.inGame = 1;
    settings.menuSelection = 0;
    game.viewLevel = 1;
    game.viewX = 60;
    game.viewY = 0;
    game.selectedUnit = 2;
    headlessSetPointer(100, 120);
    beginFrame();
    clampView();
    drawMapView();
    drawStatusAndPanel();
    // The screen shows 320 / 16 = 20 cells across a level 64 wide, so the largest view x is 44.
    // Asking for 60 therefore also tests that the tool clamps as the game does.
    EXPECT_EQ(game.viewX, 44);
    int differing = 0;
    for (int i = 0; i < screenWidth * screenHeight; ++i) {
        const uint8_t* drawn = frameBuffer + i * 3;
        // Both buffers keep their rows in the same order, so one index serves both. Only the
        // channels differ: BMP stores blue first, hence the crossed 0 and 2. Differences are
        // counted so that a bad picture gives one failure, not thousands.
        const uint8_t* bgr = reinterpret_cast<const uint8_t*>(picture.data()) + 54 + i * 3;
        if (drawn[0] != bgr[2] || drawn[1] != bgr[1] || drawn[2] != bgr[0]) ++differing;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 2);
}

TEST_F(RenderTool, BadArgumentsAndFilesGiveOneLineAndNoPicture) {
    ASSERT_EQ(runTool("new-game --seed 3 --clock 1 --out " + at("w.map"), scratch).status, 0);
    {
        // The inner scope closes the stream, so all 1000 bytes are on disk before the tool reads
        // the file.
        std::ofstream shortFile(at("short.map"), std::ios::binary);
        shortFile << std::string(1000, '\0');
    }
    const std::string worldFile = at("w.map");
    const std::string out = " --out " + at("s.bmp");
    // The numeric limits are probed one past the end where that is possible: view y 64 after 63,
    // unit 3600 after 3599, pointer x 320 after 319. The last two cases have sound arguments and
    // fail only at the output path, a missing directory and then a directory itself.
    const std::string cases[] = {
        "render",
        "render " + worldFile + " --view 1,1" + out,
        "render " + worldFile + " --level 1" + out,
        "render " + worldFile + " --level 1 --view 1,1",
        "render --level 1 --view 1,1" + out,
        "render " + worldFile + " --level 10 --view 1,1" + out,
        "render " + worldFile + " --level x --view 1,1" + out,
        "render " + worldFile + " --level 1 --view 1" + out,
        "render " + worldFile + " --level 1 --view 1,64" + out,
        "render " + worldFile + " --level 1 --view -1,3" + out,
        "render " + worldFile + " --level 1 --view 1,2,3" + out,
        "render " + worldFile + " --level 1 --view 1,1 --selected 3600" + out,
        "render " + worldFile + " --level 1 --view 1,1 --pointer 320,10" + out,
        "render " + worldFile + " --level 1 --view 1,1 --pointer 10" + out,
        "render " + worldFile + " --level 1 --view 1,1 --zoom 2" + out,
        "render " + worldFile + " " + worldFile + " --level 1 --view 1,1" + out,
        "render " + worldFile + " --level 1 --view 1,1 --out",
        "render " + at("missing.map") + " --level 1 --view 1,1" + out,
        "render " + at("short.map") + " --level 1 --view 1,1" + out,
        "render " + worldFile + " --level 1 --view 1,1 --out " + at("no/such/dir/s.bmp"),
        "render " + worldFile + " --level 1 --view 1,1 --out " + scratch.string(),
    };
    for (const std::string& arguments : cases) {
        SCOPED_TRACE(arguments);
        const ToolRun run = runTool(arguments, scratch);
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.out, "");
        // This must stop the test when the text is empty, since size() - 1 below would wrap
        // around.
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find("orv-tool: "), 0u);
        // The first newline has to be the last character, which allows exactly one line and also
        // fails when there is no newline.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
    }
    // Only the two world files are left: no picture, no partial file.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 2);
}
