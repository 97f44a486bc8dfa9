// Room templates, their orientations, stamping and the rectangle tests.
#include <cstring>

#include "base/terrain.h"
#include "test_support.h"
#include "world/carving.h"
#include "world/templates.h"

namespace {
// Follows a room template from its drawing to the level. The tests read the drawn cells, have
// stageTemplate() turn them into the shared staging grid, and let stampRoom() copy that grid onto
// the terrain; the staged size is global too, so a template must be staged before it is stamped.
// The last tests cover the rectangle helpers isAreaAll() and fillArea(), whose corners are
// inclusive.
int staged(int x, int y) { return stagingGrid[y * templateSide + x]; }

void fillLevel(int level, uint8_t code) { std::memset(terrain + level * cellsPerLevel, code, cellsPerLevel); }
}  // namespace

TEST(RoomTemplates, HeadersGiveTheDrawnSizesAndRowsFitThem) {
    // Each pair is width, then height, indexed by template number.
    const int sizes[templateCount][2] = {
        {3, 3}, {3, 1}, {4, 1}, {5, 1}, {3, 3}, {5, 5}, {4, 2}, {3, 2}, {5, 2}, {5, 3},
        {5, 3}, {8, 7}, {4, 4}, {5, 5}, {9, 9}, {8, 6}, {5, 5}, {8, 4}, {8, 8}, {9, 9},
        {7, 7}, {3, 3}, {4, 4}, {5, 5}, {5, 5}, {7, 5}, {3, 5}, {7, 7}, {7, 7},
    };
    for (int t = 0; t < templateCount; ++t) {
        EXPECT_EQ(templateWidth(t), sizes[t][0]) << t;
        EXPECT_EQ(templateHeight(t), sizes[t][1]) << t;
        // Every row is drawn full width and holds only floor, pillar and rock.
        for (int i = 0; i < templateHeight(t); ++i)
            for (int j = 0; j < templateWidth(t); ++j) {
                // The column comes before the row, although the loops run row first.
                char cell = templateCell(t, j, i);
                EXPECT_TRUE(cell == 'd' || cell == 'p' || cell == '0') << t << " " << j << "," << i;
            }
    }
    // First rooms (templates 0..13) and every room of mode 38 (0..18) are pillar-free.
    for (int t = 0; t <= 18; ++t)
        for (int i = 0; i < templateHeight(t); ++i)
            for (int j = 0; j < templateWidth(t); ++j) EXPECT_NE(templateCell(t, j, i), 'p') << t;
    EXPECT_EQ(templateCell(19, 4, 3), 'p');
    EXPECT_EQ(templateCell(28, 6, 0), 'p');
}

class Staging : public WorldTest {};

TEST_F(Staging, TemplateFifteenInAllFourOrientations) {
    // Template 15 is an L: two full rows at the bottom, a two-wide stem above.
    struct Case {
        int r, width, height;
        int column7Row0[2];  // where the cell in column 7 of row 0 lands
        int column0Row0[2];
        int column1Row5[2];
    };
    // The expected cells follow one rule per orientation. A drawn cell (x, y) lands at (x, y) for
    // 0, (y, 7 - x) for 1, (y, x) for 2 and (x, 5 - y) for 3. So (1, 5) goes to (5, 6), (5, 1) and
    // (1, 0) in the last three.
    const Case cases[] = {
        {0, 8, 6, {7, 0}, {0, 0}, {1, 5}},
        {1, 6, 8, {0, 0}, {0, 7}, {5, 6}},
        {2, 6, 8, {0, 7}, {0, 0}, {5, 1}},
        {3, 8, 6, {7, 5}, {0, 5}, {1, 0}},
    };
    for (const Case& c : cases) {
        // An impossible size shows that templateSize() sets both values without any staging.
        stagedWidth = stagedHeight = -1;
        templateSize(15, c.r);
        EXPECT_EQ(stagedWidth, c.width) << c.r;
        EXPECT_EQ(stagedHeight, c.height) << c.r;
        // Filled with a value that no staged cell may keep, so cells outside the template are seen
        // to be cleared as well.
        std::memset(stagingGrid, 7, templateSide * templateSide);
        stageTemplate(15, c.r);
        EXPECT_EQ(stagedWidth, c.width);
        EXPECT_EQ(stagedHeight, c.height);
        EXPECT_EQ(staged(c.column7Row0[0], c.column7Row0[1]), stagedFloor) << c.r;
        EXPECT_EQ(staged(c.column0Row0[0], c.column0Row0[1]), stagedFloor) << c.r;
        EXPECT_EQ(staged(c.column1Row5[0], c.column1Row5[1]), stagedFloor) << c.r;
        int floorCells = 0;
        for (int i = 0; i < templateSide * templateSide; ++i) {
            ASSERT_TRUE(stagingGrid[i] == stagedNothing || stagingGrid[i] == stagedFloor) << i;
            floorCells += stagingGrid[i] == stagedFloor;
        }
        // Two rows of 8 and a stem 2 wide and 4 high: 16 + 8 = 24.
        EXPECT_EQ(floorCells, 16 + 8) << c.r;  // the whole grid was cleared first
    }
    // Orientations 1 and 2 share a size but not a grid: column 7 of row 0 is
    // at (0, 0) turned and at (0, 7) swapped.
    stageTemplate(15, 1);
    // Turned, this cell comes from column 7 of row 5, beside the stem; swapped, it comes from
    // column 0 of row 5, which is in the stem.
    EXPECT_EQ(staged(5, 0), stagedNothing);
    stageTemplate(15, 2);
    EXPECT_EQ(staged(5, 0), stagedFloor);
}

TEST_F(Staging, PillarsStageAsThreeAndStampWithTheGivenCode) {
    stageTemplate(21, 0);  // pdp / ddd / pdp
    EXPECT_EQ(staged(0, 0), stagedPillar);
    EXPECT_EQ(staged(1, 0), stagedFloor);
    EXPECT_EQ(staged(2, 2), stagedPillar);
    fillLevel(2, codeWall);
    stampRoom(2, 10, 20, codePillarMode6);
    EXPECT_EQ(terrain[cellIndex(2, 10, 20)], codePillarMode6);
    EXPECT_EQ(terrain[cellIndex(2, 11, 20)], codeFloor);
    EXPECT_EQ(terrain[cellIndex(2, 12, 22)], codePillarMode6);
    // The template covers columns 10 to 12, so column 13 is the first one the stamp must not
    // touch.
    EXPECT_EQ(terrain[cellIndex(2, 13, 20)], codeWall);
}

TEST_F(Staging, TemplateEighteenKeepsItsEmptyTopRowAsRock) {
    fillLevel(3, codeWall);
    stageTemplate(18, 0);
    ASSERT_EQ(stagedWidth, 8);
    ASSERT_EQ(stagedHeight, 8);
    stampRoom(3, 20, 20, codePillar);
    // Row 7 of the template lands on y = 20 + 7 = 27. Empty staged cells write nothing, so the
    // wall from fillLevel() remains.
    for (int x = 20; x < 28; ++x) EXPECT_EQ(terrain[cellIndex(3, x, 27)], codeWall) << x;
    EXPECT_EQ(terrain[cellIndex(3, 23, 26)], codeFloor);  // row 6: 00dddd00
    EXPECT_EQ(terrain[cellIndex(3, 23, 22)], codeWall);   // the ring's hollow middle
    EXPECT_EQ(terrain[cellIndex(3, 22, 23)], codeWall);
    // A quarter turn moves the empty row to the leftmost column.
    stageTemplate(18, 1);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(staged(7, y), stagedNothing) << y;
    stageTemplate(18, 2);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(staged(7, y), stagedNothing) << y;
}

TEST_F(Staging, IsAreaAllNeedsEveryCellOnTheLevel) {
    fillLevel(4, codeWall);
    EXPECT_TRUE(isAreaAll(0, 0, 63, 63, 4, codeWall));
    // An area that reaches off the level fails even if its cells on the level all match.
    EXPECT_FALSE(isAreaAll(-1, 10, 5, 12, 4, codeWall));
    EXPECT_FALSE(isAreaAll(60, 10, 64, 12, 4, codeWall));
    EXPECT_FALSE(isAreaAll(10, -1, 12, 5, 4, codeWall));
    EXPECT_FALSE(isAreaAll(10, 60, 12, 64, 4, codeWall));
    // Level 4 is all wall, but an empty range has no cell that could fail, so even a test for
    // floor holds.
    EXPECT_TRUE(isAreaAll(12, 5, 11, 9, 4, codeFloor));  // x1 < x0: no cell
    EXPECT_TRUE(isAreaAll(5, 12, 9, 11, 4, codeFloor));
    terrain[cellIndex(4, 33, 40)] = codeDoor;
    EXPECT_FALSE(isAreaAll(30, 40, 40, 40, 4, codeWall));
    // Starting one column past the door at x = 33 is enough to pass again.
    EXPECT_TRUE(isAreaAll(34, 40, 40, 40, 4, codeWall));
    // Level 5 was not filled here, so a match would mean that the wrong level was read.
    EXPECT_FALSE(isAreaAll(0, 0, 63, 63, 5, codeWall));  // another level
}

TEST_F(Staging, FillAreaWritesOnlyIntoVoid) {
    EXPECT_TRUE(fillArea(1, 1, 63, 63, 6, codeWall));
    EXPECT_EQ(terrain[cellIndex(6, 1, 1)], codeWall);
    EXPECT_EQ(terrain[cellIndex(6, 63, 63)], codeWall);
    EXPECT_EQ(terrain[cellIndex(6, 0, 5)], codeVoid);
    EXPECT_EQ(terrain[cellIndex(6, 5, 0)], codeVoid);

    terrain[cellIndex(7, 15, 15)] = codeFloor;
    // A single occupied cell refuses the whole area. The check must come before the first write,
    // or the cells ahead of (15, 15) would already be wall.
    EXPECT_FALSE(fillArea(10, 10, 20, 20, 7, codeWall));
    for (int y = 10; y <= 20; ++y)
        for (int x = 10; x <= 20; ++x)
            EXPECT_EQ(terrain[cellIndex(7, x, y)], x == 15 && y == 15 ? codeFloor : codeVoid);
    // Column and row 64 lie off the level, and the part that does fit is not filled either.
    EXPECT_FALSE(fillArea(60, 60, 64, 64, 7, codeWall));
    EXPECT_EQ(terrain[cellIndex(7, 63, 63)], codeVoid);
}
