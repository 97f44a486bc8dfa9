// The path search engine and the two requests on small hand-made levels.
#include <cstring>

#include "path/path_finder.h"
#include "path/path_requests.h"
#include "path_levels.h"
#include "test_support.h"

namespace {
constexpr int testLevel = 1;

class PathTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        makeWalledLevel(testLevel, 60);
    }
    PathFinder& engine() { return *pathFinder; }
    int search(int sx, int sy, int gx, int gy, int budget = 4096, int window = 64) {
        engine().beginSearch(sx, sy, gx, gy, testLevel, window);
        return engine().runSearch(budget);
    }
    // A walker at (x, y), busy with a pursuit, its step set to a marker.
    Unit& placeWalker(int unit, int x, int y) {
        Unit& walker = units[unit];
        walker.active = 1;
        walker.kind = 1;
        walker.x = static_cast<uint16_t>(x);
        walker.y = static_cast<uint16_t>(y);
        walker.level = testLevel;
        walker.action = 3;
        walker.engaged = 1;
        walker.stepX = walker.stepY = 77;
        return walker;
    }
    int nodeAt(int x, int y) {
        for (int i = 0; i <= engine().nodeCount; ++i)
            if (engine().nodeX[i] == x && engine().nodeY[i] == y) return i;
        return -1;
    }
};
}  // namespace

TEST_F(PathTest, NeighboursOnOpenGround) {
    ASSERT_EQ(search(10, 10, 10, 11), runReachedGoal);
    PathFinder& f = engine();
    EXPECT_EQ(f.found, searchReachedGoal);
    // The start's expansion adds all eight neighbours in table order; the
    // diagonal is taken even though the cell beside it was just reached.
    ASSERT_GE(f.nodeCount, 8);
    const int expectX[8] = {10, 11, 11, 11, 10, 9, 9, 9};
    const int expectY[8] = {11, 11, 10, 9, 9, 9, 10, 11};
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(f.nodeX[i], expectX[i - 1]) << i;
        EXPECT_EQ(f.nodeY[i], expectY[i - 1]) << i;
        EXPECT_EQ(f.parent[i], 0);
        EXPECT_EQ(f.cost[i], i % 2 ? 5.0f : 1.4142f + 1.0f + 3.0f) << i;
    }
    EXPECT_EQ(f.cost[2], 5.4142f);
    EXPECT_EQ(f.current, 1);
    EXPECT_EQ(f.currentNode(0), 0);
    EXPECT_EQ(f.currentNode(1), 1);
    EXPECT_EQ(f.firstStep(), 0);
    EXPECT_EQ(f.result.x, 10);
    EXPECT_EQ(f.result.y, 11);
    EXPECT_EQ(f.result.cost, 5.0f);

    Unit& walker = placeWalker(3599, 10, 10);
    EXPECT_EQ(pursuitRequest(3599, 10, 11, 64, 0), 2);
    EXPECT_EQ(walker.stepX, 77);
    EXPECT_EQ(walker.stepY, 77);
    EXPECT_EQ(walker.action, 3);
    EXPECT_EQ(walkRequest(3599, 10, 11, 64, 0), 1);
    EXPECT_EQ(walker.stepX, 10);
    EXPECT_EQ(walker.stepY, 11);
    EXPECT_EQ(walker.x, 10);
    EXPECT_EQ(walker.y, 10);
}

TEST_F(PathTest, EqualCostsAreTakenLaterFirst) {
    // The four orthogonal neighbours all cost 5.0: west (node 7), then south
    // (5), then east (3) come first, each run continuing the search.
    ASSERT_EQ(search(30, 30, 50, 50, 1), runOutOfBudget);
    EXPECT_EQ(engine().current, 7);
    EXPECT_EQ(engine().runSearch(1), runOutOfBudget);
    EXPECT_EQ(engine().current, 5);
    EXPECT_EQ(engine().runSearch(1), runOutOfBudget);
    EXPECT_EQ(engine().current, 3);
    EXPECT_EQ(engine().firstOpen, 1);
}

TEST_F(PathTest, DiagonalsCutOnlyCornersOfOpenGround) {
    struct Case {
        uint8_t east, north;  // the two cells the step from (10,10) to (11,11) passes
        bool diagonal;
    } cases[] = {
        {61, 61, false}, {61, 60, false}, {70, 60, false}, {60, 84, false},
        {60, 10, true},  {22, 68, true},
    };
    for (const Case& c : cases) {
        levelCell(testLevel, 11, 10) = c.east;
        levelCell(testLevel, 10, 11) = c.north;
        ASSERT_EQ(search(10, 10, 11, 11), runReachedGoal);
        const int goal = engine().current;
        EXPECT_EQ(engine().parent[goal] == 0, c.diagonal) << int(c.east) << " " << int(c.north);
        Unit& walker = placeWalker(3599, 10, 10);
        const int pursuit = pursuitRequest(3599, 11, 11, 64, 0);
        if (c.diagonal) {
            EXPECT_EQ(pursuit, 2);
        } else {
            // Around, through the open one of the two cells where there is one.
            EXPECT_EQ(pursuit, 1);
            if (c.east == 61 && c.north != 61) {
                EXPECT_TRUE(walker.stepX == 10 && walker.stepY == 11);
            }
            if (c.east != 61) {
                EXPECT_EQ(walker.stepX + walker.stepY, 21);
            }
        }
    }
}

TEST_F(PathTest, GoalsThatCannotBeReached) {
    // The goal cell's code, and whether it is walled in.
    struct Case {
        uint8_t code;
        bool enclosed;
    } cases[] = {{11, false}, {20, false}, {61, false}, {3, false}, {60, true}};
    for (const Case& c : cases) {
        makeWalledLevel(testLevel, 60);
        levelCell(testLevel, 40, 40) = c.code;
        if (c.enclosed)
            for (int j = 0; j < 8; ++j)
                levelCell(testLevel, 40 + engine().directions[j].dx, 40 + engine().directions[j].dy) = 61;
        EXPECT_EQ(search(10, 10, 40, 40), runOutOfBudget) << int(c.code);
        EXPECT_EQ(engine().found, searchNotFound);
        // Every reachable cell was reached once, and the search rests on the
        // last one added.
        const int reachable = 61 * 61 - 1 - (c.enclosed ? 9 : 1);
        EXPECT_EQ(engine().nodeCount, reachable);
        EXPECT_EQ(engine().current, engine().nodeCount);
        EXPECT_EQ(engine().state[engine().current], nodeClosed);
        for (int request = 0; request < 2; ++request) {
            Unit& walker = placeWalker(3599, 10, 10);
            EXPECT_EQ(request ? pursuitRequest(3599, 40, 40, 64, 0) : walkRequest(3599, 40, 40, 64, 0), 0);
            EXPECT_EQ(walker.action, 0);
            EXPECT_EQ(walker.engaged, 0);
            EXPECT_EQ(walker.stepX, 77);
        }
    }
}

TEST_F(PathTest, StartOnGoal) {
    EXPECT_EQ(search(20, 20, 20, 20), runStartIsGoal);
    EXPECT_EQ(engine().found, searchStartIsGoal);
    // Both pulled onto (1, 5) off the level's edge.
    EXPECT_EQ(search(0, 5, 1, 5), runStartIsGoal);
    EXPECT_EQ(engine().startX, 1);
    for (int request = 0; request < 2; ++request) {
        Unit& walker = placeWalker(3599, 20, 20);
        EXPECT_EQ(request ? pursuitRequest(3599, 20, 20, 64, 1) : walkRequest(3599, 20, 20, 64, 7), 0);
        EXPECT_EQ(walker.action, 0);
        EXPECT_EQ(walker.engaged, 0);
    }
    PathFinder fresh;
    fresh.prepare();
    EXPECT_EQ(fresh.runSearch(100), runNotPrepared);
    fresh.release();
}

TEST_F(PathTest, StartAndGoalArePulledOffTheEdges) {
    fillLevel(testLevel, 60);
    struct Case {
        int sx, sy, gx, gy, window;
        int startX, startY, goalX, goalY;
    } cases[] = {
        {0, 10, 63, 10, 64, 1, 10, 62, 10},    {-4, 70, 100, -100, 64, 1, 62, 62, 1},
        {30, 30, 40, 30, 8, 30, 30, 32, 30},   {2, 2, 10, 10, 8, 2, 2, 6, 6},
        {61, 61, 0, 0, 10, 61, 61, 55, 55},
    };
    for (const Case& c : cases) {
        search(c.sx, c.sy, c.gx, c.gy, 10000, c.window);
        EXPECT_EQ(engine().startX, c.startX) << c.sx << "," << c.sy;
        EXPECT_EQ(engine().startY, c.startY);
        EXPECT_EQ(engine().goalX, c.goalX);
        EXPECT_EQ(engine().goalY, c.goalY);
        EXPECT_EQ(engine().found, searchReachedGoal) << c.sx << "," << c.sy;
        // The window's ring is never entered.
        for (int i = 0; i <= engine().nodeCount; ++i) {
            const int lx = engine().nodeX[i] - engine().originX, ly = engine().nodeY[i] - engine().originY;
            ASSERT_TRUE(lx > 0 && ly > 0 && lx < c.window - 1 && ly < c.window - 1);
        }
    }
    // A unit on the outermost column is searched from one cell inward, so
    // its step lies two cells away.
    Unit& walker = placeWalker(3599, 0, 10);
    ASSERT_EQ(walkRequest(3599, 5, 10, 64, 0), 1);
    EXPECT_EQ(walker.stepX, 2);
    EXPECT_EQ(walker.stepY, 10);
    // A window larger than the level, or too small to have an inside, is
    // held to the sizes that fit.
    EXPECT_EQ(search(30, 30, 40, 30, 4096, 200), runReachedGoal);
    EXPECT_EQ(engine().windowSize, 64);
    EXPECT_EQ(search(30, 30, 40, 30, 4096, -5), runStartIsGoal);
    EXPECT_EQ(engine().windowSize, 3);
    EXPECT_EQ(walkRequest(3599, 5, 10, 100000, 0), 1);
    // A level that does not exist is held to the last one.
    engine().beginSearch(30, 30, 40, 30, 300, 64);
    EXPECT_EQ(engine().level, levelCount - 1);
}

TEST_F(PathTest, OccupancyMarksKeepCellsOutOfTheSearch) {
    // Unit 2 stands on (12,10) marked as occupying, stepping to (12,11);
    // unit 4 is not marked; unit 3599 is never looked at.
    Unit& blocker = placeWalker(2, 12, 10);
    blocker.occupancyMark = 1;
    blocker.action = 1;
    blocker.stepX = 12;
    blocker.stepY = 11;
    placeWalker(4, 13, 10);
    placeWalker(3599, 14, 10).occupancyMark = 1;
    ASSERT_EQ(search(10, 10, 20, 10), runReachedGoal);
    EXPECT_EQ(engine().localMark(12, 10), markOccupied);
    EXPECT_EQ(engine().localMark(12, 11), markStepTaken);
    EXPECT_EQ(markGrid[cellIndex(testLevel, 12, 10)], markOccupied);
    EXPECT_EQ(markGrid[cellIndex(testLevel, 12, 11)], 0);
    EXPECT_EQ(nodeAt(12, 10), -1);
    EXPECT_EQ(nodeAt(12, 11), -1);
    EXPECT_NE(nodeAt(13, 10), -1);
    // An occupied goal is still reached; another level is not marked.
    EXPECT_EQ(search(10, 10, 12, 10), runReachedGoal);
    blocker.level = 2;
    search(10, 10, 20, 10);
    EXPECT_EQ(engine().localMark(12, 10), markClosed);
}

TEST_F(PathTest, ChangedTerrainIsSeenByTheNextSearch) {
    Unit& walker = placeWalker(3599, 10, 10);
    ASSERT_EQ(walkRequest(3599, 10, 12, 64, 0), 1);
    EXPECT_EQ(walker.stepX, 10);
    EXPECT_EQ(walker.stepY, 11);
    levelCell(testLevel, 10, 11) = 61;
    ASSERT_EQ(walkRequest(3599, 10, 12, 64, 0), 1);
    EXPECT_NE(walker.stepX, 10);
    // Changed between the start and the continuation of one search: the
    // wall dug out of a sealed room lets the search go on.
    for (int j = 0; j < 8; ++j) levelCell(testLevel, 30 + engine().directions[j].dx, 30 + engine().directions[j].dy) = 61;
    EXPECT_EQ(search(30, 30, 40, 40), runOutOfBudget);
    EXPECT_EQ(engine().nodeCount, 0);
    levelCell(testLevel, 31, 30) = 60;
    EXPECT_EQ(engine().runSearch(4096), runReachedGoal);
}
