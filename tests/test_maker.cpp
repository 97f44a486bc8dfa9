// The world maker as a player uses it: scripted keys and clicks in the input
// script format, run through the maker's own frame over the headless backend.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/terrain.h"
#include "core/maker.h"
#include "persist/world_file.h"
#include "platform/input_script.h"
#include "render/game_window.h"
#include "rules/kinds.h"
#include "scratch_directory.h"
#include "tool_runner.h"
#include "test_support.h"

namespace {
// Builds an input script turn by turn: each press is one turn down, one up.
struct Script {
    int turn = 1;
    std::string text;
    void line(const std::string& s) { text += std::to_string(turn) + " " + s + "\n"; }
    void tap(const std::string& key) {
        line("down " + key);
        ++turn;
        line("up " + key);
        ++turn;
    }
    void chord(const std::string& key) {
        line("down Control " + key);
        ++turn;
        line("up Control " + key);
        ++turn;
    }
    void point(int px, int py) { line("pointer " + std::to_string(px) + " " + std::to_string(py)); }
    // The pointer over a map cell of the view.
    void pointCell(int x, int y) { point((x - game.viewX) * 16 + 8, (y - game.viewY) * 16 + 8); }
    void click(int x, int y, const std::string& button = "MouseLeft") {
        pointCell(x, y);
        tap(button);
    }
    // The palette slot of a code: the known codes in order, twenty a row from the top.
    void pick(uint8_t code) {
        int index = 0;
        for (int c = 0; c < code; ++c) index += cellCodeName(c) != nullptr;
        point(index % 20 * 16 + 8, (3 - index / 20) * 16 + 8);
        tap("MouseLeft");
    }
};

class Maker : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        headlessSetCalendar(1000);
        scratch = freshScratchDirectory("orv-maker");
        openMakerWorld((scratch / "made.map").string());
    }
    void TearDown() override {
        std::filesystem::remove_all(scratch);
        WorldTest::TearDown();
    }
    // Runs the maker's frames until the script is done.
    void play(const Script& script) {
        std::vector<ScriptLine> lines;
        std::string error;
        ASSERT_TRUE(parseInputScript(script.text, lines, error)) << error;
        // The script's turns count from the turn it is played from.
        const int start = headlessTurn();
        for (ScriptLine& line : lines) line.turn += start;
        headlessSetScript(lines);
        while (headlessTurn() - start < script.turn + 1) {
            while (pumpMessages()) {
            }
            beginFrame();
            makerFrame();
            presentFrame();
        }
    }
    // The void surface's lower-left corner; its rows 0 to 3 lie under the palette.
    static void showSurfaceCorner() {
        game.viewLevel = 0;
        game.viewX = game.viewY = 0;
    }
    static uint8_t& at(int level, int x, int y) { return terrain[cellIndex(level, x, y)]; }
    std::filesystem::path scratch;
};

TEST_F(Maker, PenPaintsWithEachBrushAndRightPicks) {
    showSurfaceCorner();
    Script s;
    s.pick(codeWater);
    s.click(5, 5);
    s.tap("3");
    s.click(10, 5);
    s.tap("5");
    s.click(15, 8);
    s.click(12, 12, "MouseRight");  // void: the pen now paints void
    s.tap("1");
    s.click(15, 8);
    play(s);
    EXPECT_EQ(at(0, 5, 5), codeWater);
    EXPECT_EQ(at(0, 4, 5), codeVoid);
    for (int d : {-1, 0, 1}) EXPECT_EQ(at(0, 10 + d, 5 + d), codeWater);
    EXPECT_EQ(at(0, 12, 5), codeVoid);
    EXPECT_EQ(at(0, 13, 6), codeWater);
    EXPECT_EQ(at(0, 17, 10), codeWater);
    EXPECT_EQ(at(0, 15, 8), codeVoid);
    EXPECT_EQ(maker.code, codeVoid);
}

TEST_F(Maker, RectangleFillAndOneStrokePerDrag) {
    showSurfaceCorner();
    Script s;
    s.pick(codeWall);
    s.tap("R");
    s.pointCell(8, 5);
    s.line("down MouseLeft");
    ++s.turn;
    s.pointCell(8, 12);
    ++s.turn;
    s.line("up MouseLeft");
    ++s.turn;
    // Fill the left of the wall with plain: it stops at the wall.
    s.pick(codePlain);
    s.tap("F");
    s.click(3, 6);
    play(s);
    for (int y = 0; y < mapSize; ++y) {
        const bool wall = y >= 5 && y <= 12;
        ASSERT_EQ(at(0, 8, y), wall ? codeWall : codePlain) << y;
        ASSERT_EQ(at(0, 7, y), codePlain);
        ASSERT_EQ(at(0, 9, y), codePlain);  // round the wall's ends
    }
    EXPECT_EQ(makerUndoCount(), 2);
    // A pen drag over several frames is one step.
    Script drag;
    drag.pick(codeWall);
    drag.tap("P");
    drag.pointCell(10, 10);
    drag.line("down MouseLeft");
    for (int x = 11; x < 15; ++x) {
        ++drag.turn;
        drag.pointCell(x, 10);
    }
    ++drag.turn;
    drag.line("up MouseLeft");
    ++drag.turn;
    play(drag);
    EXPECT_EQ(at(0, 14, 10), codeWall);
    EXPECT_EQ(at(0, 12, 10), codeWall);
    EXPECT_EQ(makerUndoCount(), 3);
}

TEST_F(Maker, StairsPairPlacedAndRemovedOnTwoLevels) {
    game.viewLevel = 3;
    Script s;
    s.tap("T");
    s.click(30, 30);
    play(s);
    EXPECT_EQ(at(3, 30, 30), codeStairsDown);
    EXPECT_EQ(at(4, 30, 30), codeStairsUp);
    // From the lower half too.
    game.viewLevel = 4;
    Script again;
    again.click(30, 30);
    play(again);
    EXPECT_EQ(at(3, 30, 30), codeFloor);
    EXPECT_EQ(at(4, 30, 30), codeFloor);
    // Level 9 has no level below.
    game.viewLevel = 9;
    const uint8_t before = at(9, 30, 30);
    Script deepest;
    deepest.click(30, 30);
    play(deepest);
    EXPECT_EQ(at(9, 30, 30), before);
    EXPECT_EQ(maker.message, "no level below level 9 for the stairs to lead to");
}

TEST_F(Maker, UnitsArePlacedMovedAndRemoved) {
    game.viewLevel = 1;
    const int mx = units[0].x, my = units[0].y;
    Script s;
    s.tap("U");
    // Member 0 picked up and set down two cells to the right.
    s.click(mx, my);
    s.click(mx + 2, my + 4);
    // The first monster kind placed on an empty cell.
    s.tap("N");
    s.click(mx - 3, my - 1);
    play(s);
    EXPECT_EQ(units[0].x, mx + 2);
    EXPECT_EQ(units[0].y, my + 4);
    EXPECT_EQ(units[0].restX, mx + 2);
    int monster = -1;
    for (int i = firstMonster; i < unitCapacity && monster < 0; ++i)
        if (units[i].active == 1 && units[i].x == mx - 3 && units[i].y == my - 1 && units[i].level == 1) monster = i;
    ASSERT_GE(monster, 0);
    int firstKind = 2;
    while (!isKnownKind(firstKind)) ++firstKind;
    EXPECT_EQ(units[monster].kind, firstKind);
    EXPECT_EQ(units[monster].homeX, mx - 3);
    EXPECT_GT(units[monster].hp, 0);

    // Members are never removed; monsters are.
    Script remove;
    remove.click(mx + 2, my + 4, "MouseRight");
    remove.click(mx - 3, my - 1, "MouseRight");
    play(remove);
    EXPECT_EQ(units[0].active, 1);
    EXPECT_EQ(units[monster].active, 0);
    EXPECT_EQ(units[monster].kind, 0);
    // And undo brings the monster back.
    Script undo;
    undo.chord("Z");
    play(undo);
    EXPECT_EQ(units[monster].active, 1);
    EXPECT_EQ(units[monster].kind, firstKind);
}

TEST_F(Maker, UndoAndRedoAcrossTwoHundredAndFiftyStrokes) {
    showSurfaceCorner();
    const std::vector<uint8_t> start(terrain, terrain + levelCount * cellsPerLevel);
    Script s;
    s.pick(codeHills);
    // Eleven rows of twenty cells in view: the last fifty strokes paint over
    // the first fifty in another code.
    for (int i = 0; i < 250; ++i) {
        if (i == 200) s.pick(codeWater);
        s.click(i % 20, 4 + i % 200 / 20);
    }
    play(s);
    const std::vector<uint8_t> painted(terrain, terrain + levelCount * cellsPerLevel);
    EXPECT_EQ(makerUndoCount(), 250);
    Script back;
    for (int i = 0; i < 250; ++i) back.chord("Z");
    play(back);
    EXPECT_EQ(makerUndoCount(), 0);
    for (int i = 0; i < levelCount * cellsPerLevel; ++i) ASSERT_EQ(start[static_cast<size_t>(i)], terrain[i]) << i;
    Script forth;
    for (int i = 0; i < 250; ++i) forth.chord("Y");
    play(forth);
    EXPECT_TRUE(std::equal(painted.begin(), painted.end(), terrain));
    // A new stroke after undoing drops what could have been redone.
    Script branch;
    branch.chord("Z");
    branch.click(5, 13);
    branch.chord("Y");
    play(branch);
    EXPECT_EQ(maker.message, "nothing to redo");
}

TEST_F(Maker, SavesOnlyWhatTheWorldCheckAcceptsAndKeepsTheWork) {
    showSurfaceCorner();
    Script s;
    s.pick(codeStairsUp);  // stairs up on the surface lead nowhere
    s.click(4, 6);
    s.chord("S");
    play(s);
    EXPECT_EQ(maker.message, "not saved: cell (4, 6, 0) has stairs out of the world");
    EXPECT_FALSE(std::filesystem::exists(scratch / "made.map"));
    EXPECT_EQ(at(0, 4, 6), codeStairsUp);  // the work is kept

    Script fixed;
    fixed.chord("Z");
    fixed.tap("G");  // a surface, one key away
    fixed.chord("S");
    play(fixed);
    EXPECT_EQ(maker.message, "saved " + (scratch / "made.map").string());
    const std::vector<uint8_t> made(terrain, terrain + 2 * cellsPerLevel);
    std::string error;
    resetWorld();
    ASSERT_TRUE(readWorldFile((scratch / "made.map").string(), error)) << error;
    EXPECT_TRUE(std::equal(made.begin(), made.end(), terrain));
    EXPECT_NE(terrain[cellIndex(0, 32, 32)], codeVoid);
}

TEST_F(Maker, AFileThatCannotBeLoadedIsNeverWrittenOver) {
    const auto path = scratch / "broken.map";
    { std::ofstream(path) << "not a world"; }
    EXPECT_FALSE(openMakerWorld(path.string()));
    EXPECT_NE(maker.message.find("a new world: "), std::string::npos);
    Script s;
    s.chord("S");
    play(s);
    EXPECT_EQ(std::filesystem::file_size(path), 11u);
}

TEST_F(Maker, RunsInOrvToolRunAndItsWorldsLoadAsSlots) {
    Script s;
    s.tap("G");
    s.chord("S");
    s.tap("Escape");
    { std::ofstream(scratch / "make.txt") << s.text; }
    const std::string made = (scratch / "tool.map").string();
    const ToolRun run = runTool("run --frames 100 --clock 1000 --input " + (scratch / "make.txt").string() +
                                    " --edit " + made, scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(runTool("check " + made, scratch).status, 0);
    // The game plays it like any slot.
    const ToolRun play = runTool("run --frames 5 --load-world " + made, scratch);
    EXPECT_EQ(play.status, 0) << play.err;
}
}  // namespace
