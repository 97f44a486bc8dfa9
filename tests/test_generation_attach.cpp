// One attachment attempt: the worked example, and attempts that fail and
// must stop drawing at the test that failed.
#include <cstring>

#include "base/random.h"
#include "base/terrain.h"
#include "random_support.h"
#include "test_support.h"
#include "world/carving.h"
#include "world/generator.h"
#include "world/templates.h"

namespace {
class AttachRoom : public WorldTest {
protected:
    // Level 1 walled as the generator walls it, with one first room.
    void firstRoom(int t, int x0, int y0) {
        ASSERT_TRUE(fillArea(1, 1, 63, 63, 1, codeWall));
        roomCount = 0;
        stageTemplate(t, 0);
        stampRoom(1, x0, y0, codePillar);
        firstRoomOfLevel[1] = 0;
        recordRoom(t, x0, y0, 1);
        std::memcpy(before, terrain, sizeof before);
    }
    // Seeds the generator so the attempt draws exactly `draws`.
    void steer(const std::vector<Draw>& draws) {
        seed = seedGivingDraws(draws);
        ASSERT_NE(seed, 0xFFFFFFFFu);
        seedRandom(seed);
    }
    int changedCells() const {
        int changed = 0;
        for (int i = 0; i < levelCount * cellsPerLevel; ++i) changed += terrain[i] != before[i];
        return changed;
    }
    uint32_t seed = 0;
    uint8_t before[levelCount * cellsPerLevel];
};
}  // namespace

TEST_F(AttachRoom, WorkedAttemptStampsTemplateZeroEastOfTheFirstRoom) {
    firstRoom(13, 30, 30);
    // r 0, template 0, base room 0, cell (34, 32), east, ox 0, oy 1, a door.
    steer({{4, 0}, {19, 0}, {1, 0}, {5, 4}, {5, 2}, {4, 2}, {3, 0}, {3, 1}, {3, 1}});
    ASSERT_TRUE(tryAttachRoom(1));
    EXPECT_EQ(randomState, stateAfterDraws(seed, 9));
    EXPECT_EQ(roomCount, 2);
    const Room& room = rooms[1];
    EXPECT_EQ(room.x, 36);
    EXPECT_EQ(room.y, 31);
    EXPECT_EQ(room.width, 3);
    EXPECT_EQ(room.height, 3);
    EXPECT_EQ(room.level, 1);
    EXPECT_EQ(room.index, 1);
    EXPECT_EQ(room.templateNumber, 0);
    EXPECT_EQ(terrain[cellIndex(1, 35, 32)], codeDoor);
    for (int y = 31; y <= 33; ++y)
        for (int x = 36; x <= 38; ++x) EXPECT_EQ(terrain[cellIndex(1, x, y)], codeFloor) << x << "," << y;
    EXPECT_EQ(changedCells(), 9 + 1);
    EXPECT_EQ(settings.templateRotation, 0);
}

TEST_F(AttachRoom, JointIsFloorUnlessTheLastDrawIsOne) {
    firstRoom(13, 30, 30);
    // Same place northwards (d 0: J (32, 35), E (32, 36)), template 7 turned:
    // 2 wide and 3 high, entered at its bottom row.
    steer({{4, 1}, {19, 7}, {1, 0}, {5, 2}, {5, 4}, {4, 0}, {2, 1}, {3, 0}, {3, 2}});
    ASSERT_TRUE(tryAttachRoom(1));
    EXPECT_EQ(terrain[cellIndex(1, 32, 35)], codeFloor);
    EXPECT_EQ(rooms[1].x, 31);
    EXPECT_EQ(rooms[1].y, 36);
    EXPECT_EQ(rooms[1].width, 2);
    EXPECT_EQ(rooms[1].height, 3);
    EXPECT_EQ(settings.templateRotation, 1);
    EXPECT_EQ(changedCells(), 6 + 1);
}

TEST_F(AttachRoom, FailedAttemptsStopDrawingAtTheFailingTest) {
    struct Case {
        const char* what;
        int firstTemplate, x0, y0;
        std::vector<Draw> draws;
        int drawsMade;
    };
    const Case cases[] = {
        // Template 5's lowest-left corner is rock: the base cell is not floor.
        {"rock corner", 5, 30, 30, {{4, 0}, {19, 0}, {1, 0}, {5, 0}, {5, 0}, {4, 2}}, 6},
        // The base cell (2, 30) lies outside the band 3..61.
        {"outside the band", 13, 2, 30, {{4, 0}, {19, 0}, {1, 0}, {5, 0}, {5, 0}}, 5},
        // From the middle of the room the joint below is the room's own floor.
        {"joint is floor", 13, 30, 30, {{4, 0}, {19, 0}, {1, 0}, {5, 2}, {5, 2}, {4, 1}}, 6},
        // East with ox 1: the margin would cover the base cell.
        {"offset off the facing edge", 13, 30, 30, {{4, 0}, {19, 0}, {1, 0}, {5, 4}, {5, 2}, {4, 2}, {3, 1}, {3, 1}}, 8},
        // Template 4 has rock in its corner (0, 0): the entry must be floor.
        {"entry on rock", 13, 30, 30, {{4, 0}, {19, 4}, {1, 0}, {5, 4}, {5, 2}, {4, 2}, {3, 0}, {3, 0}}, 8},
        // Template 14 fits into the rock east of the room, but its corner
        // (0, 0), where the entry would fall, is rock.
        {"big room on rock", 13, 30, 30, {{4, 0}, {19, 14}, {1, 0}, {5, 4}, {5, 2}, {4, 2}, {9, 0}, {9, 0}}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetWorld();
        firstRoom(c.firstTemplate, c.x0, c.y0);
        steer(c.draws);
        EXPECT_FALSE(tryAttachRoom(1));
        EXPECT_EQ(randomState, stateAfterDraws(seed, c.drawsMade));
        EXPECT_EQ(roomCount, 1);
        EXPECT_EQ(changedCells(), 0);
        EXPECT_EQ(rooms[1].width, 0);
    }
}

TEST_F(AttachRoom, EntryOnTheFacingEdgeSucceedsInEveryDirection) {
    // From the middle of the first room's edge, in each direction, with the
    // one offset that puts the entry on the new room's facing edge.
    struct Case {
        int px, py, d, ox, oy;
        int jointX, jointY, roomX, roomY;
    };
    const Case cases[] = {
        {32, 34, 0, 1, 0, 32, 35, 31, 36},
        {32, 30, 1, 1, 2, 32, 29, 31, 26},
        {34, 32, 2, 0, 1, 35, 32, 36, 31},
        {30, 32, 3, 2, 1, 29, 32, 26, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        resetWorld();
        firstRoom(13, 30, 30);
        steer({{4, 0}, {19, 0}, {1, 0}, {5, c.px - 30}, {5, c.py - 30}, {4, c.d}, {3, c.ox}, {3, c.oy}, {3, 0}});
        ASSERT_TRUE(tryAttachRoom(1));
        EXPECT_EQ(terrain[cellIndex(1, c.jointX, c.jointY)], codeFloor);
        EXPECT_EQ(rooms[1].x, c.roomX);
        EXPECT_EQ(rooms[1].y, c.roomY);
        EXPECT_EQ(changedCells(), 10);
    }
}
