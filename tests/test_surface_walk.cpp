// The surface in play: a party member climbs the stairs from level 1, walks
// to a village and back down, as a player does it through orv-tool run.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/terrain.h"
#include "persist/world_file.h"
#include "scratch_directory.h"
#include "test_support.h"
#include "tool_runner.h"
#include "world/surface.h"

namespace {
struct Trip {
    int stairs = -1;   // cell of level 0
    int village = -1;
};

// The view's corner once Backspace 0 centred it on cell `on`.
int viewX(int on) { return std::min(std::max(on % mapSize - 10, 0), mapSize - 20); }
int viewY(int on) { return std::min(std::max(on / mapSize - 7, 0), mapSize - 15); }
bool inView(int cell, int on) {
    const int x = cell % mapSize - viewX(on), y = cell / mapSize - viewY(on);
    return x >= 0 && x < 20 && y >= 0 && y < 15;
}

// A pair of stairs with a village in sight of each other once the view is
// centred on the member.
Trip findTrip() {
    for (int s = 0; s < cellsPerLevel; ++s) {
        if (terrain[s] != codeStairsDown) continue;
        for (int v = 0; v < cellsPerLevel; ++v)
            if (terrain[v] >= codeVillage && terrain[v] < codeVillage + surfaceVillages && inView(v, s) && inView(s, v))
                return {s, v};
    }
    return {};
}

// The pointer pixel of a cell with the view centred on cell `on`.
std::string pointerAt(int cell, int on) {
    return std::to_string((cell % mapSize - viewX(on)) * 16 + 8) + " " +
           std::to_string((cell / mapSize - viewY(on)) * 16 + 8);
}

void writeText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

class SurfaceWalk : public WorldTest {
protected:
    void TearDown() override {
        std::filesystem::remove_all(scratch);
        WorldTest::TearDown();
    }
    std::filesystem::path scratch;
};

TEST_F(SurfaceWalk, FromLevelOneToAVillageAndBack) {
    scratch = freshScratchDirectory("orv-surface-walk");
    auto at = [&](const char* name) { return (scratch / name).string(); };
    ASSERT_EQ(runTool("new-game --seed 7 --clock 1000 --out " + at("dungeon.map"), scratch).status, 0);

    // A surface with a village in sight of a stairs cell; the member waits on
    // the stairs up of level 1 below it.
    std::string error;
    ASSERT_TRUE(readWorldFile(at("dungeon.map"), error)) << error;
    Trip trip;
    uint32_t seed = 0;
    for (; seed < 100 && trip.village < 0; ++seed) {
        ASSERT_TRUE(generateSurface(seed, error)) << error;
        trip = findTrip();
    }
    ASSERT_GE(trip.village, 0);
    ASSERT_EQ(runTool("surface --seed " + std::to_string(seed - 1) + " --in " + at("dungeon.map") + " --out " +
                          at("surface.map"),
                      scratch)
                  .status,
              0);
    ASSERT_TRUE(readWorldFile(at("surface.map"), error)) << error;
    const int sx = trip.stairs % mapSize, sy = trip.stairs / mapSize;
    placeUnit(0, sx, sy, 1, units[0].kind);
    ASSERT_EQ(terrain[cellIndex(1, sx, sy)], codeStairsUp) << trip.stairs << " seed " << seed - 1;
    ASSERT_TRUE(writeWorldFile(at("start.map"), error)) << error;

    // Up the stairs, the view on the member, a walk ordered to the village.
    writeText(scratch / "up.txt", "70 down S\n71 up S\n72 down Backspace 0\n73 up Backspace 0\n74 pointer " +
                                      pointerAt(trip.village, trip.stairs) + "\n75 down MouseRight\n76 up MouseRight\n");
    ToolRun run = runTool("run --frames 602 --clock 1000 --input " + at("up.txt") + " --load-world " + at("start.map") +
                              " --save-world " + at("village.map"),
                          scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(readWorldFile(at("village.map"), error)) << error;
    EXPECT_EQ(units[0].level, 0);
    EXPECT_EQ(units[0].x, trip.village % mapSize);
    EXPECT_EQ(units[0].y, trip.village / mapSize);

    // Back to the stairs and down again.
    writeText(scratch / "down.txt", "70 down Backspace 0\n71 up Backspace 0\n72 pointer " +
                                        pointerAt(trip.stairs, trip.village) +
                                        "\n73 down MouseRight\n74 up MouseRight\n600 down S\n601 up S\n");
    run = runTool("run --frames 602 --clock 1000 --input " + at("down.txt") + " --load-world " + at("village.map") +
                      " --save-world " + at("home.map"),
                  scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(readWorldFile(at("home.map"), error)) << error;
    EXPECT_EQ(units[0].level, 1) << "character level " << int(units[0].xpLevel);
    EXPECT_EQ(units[0].x, sx);
    EXPECT_EQ(units[0].y, sy);
}
}  // namespace
