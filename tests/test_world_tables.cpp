// Cell codes and their properties; the room and structure lookups.
#include <set>

#include "base/room_table.h"
#include "base/terrain.h"
#include "test_support.h"

// Where a code has a character, it is the ASCII character of that number: 60 is '<' and 116 is
// 't'. Being printable is not enough, since 62 and 120 have no name and give 0.
TEST(CellCodes, PrintableCodesCarryTheirCharacterAndLandscapeHasNone) {
    struct Case {
        int code;
        char symbol;
        const char* name;
    };
    const Case cases[] = {
        {0, 0, "void"},          {10, 0, "plain"},        {24, 0, "forest c"},
        {60, '<', "floor"},      {61, '=', "wall"},       {70, 'F', "door"},
        {76, 'L', "stairs up"},  {77, 'M', "stairs down"}, {84, 'T', "fountain"},
        {86, 'V', "candelabrum"}, {88, 'X', "coffin"},    {90, 'Z', "chest"},
        {91, '[', "open chest"}, {116, 't', "jewelled altar"}, {160, 0, "pillar"},
        {219, 0, "lever"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellCodeChar(c.code), c.symbol) << c.code;
        // Stops the test at a missing name, before the pointer is used as a string.
        ASSERT_NE(cellCodeName(c.code), nullptr) << c.code;
        EXPECT_STREQ(cellCodeName(c.code), c.name);
    }
    // Codes no rule knows: no name, no character.
    for (int code : {1, 5, 25, 59, 62, 120, 255}) {
        EXPECT_EQ(cellCodeName(code), nullptr) << code;
        EXPECT_EQ(cellCodeChar(code), 0) << code;
    }
}

// The spent form is not simply the next code: 109 and 111 both become 108, and 113 and 116 both
// become 112.
TEST(CellCodes, UsingFurnitureLeavesItsSpentForm) {
    const int pairs[][2] = {{82, 83}, {84, 85}, {86, 87}, {88, 89}, {90, 91},
                            {109, 108}, {111, 108}, {113, 112}, {116, 112}, {161, 162}};
    for (const auto& pair : pairs) EXPECT_EQ(cellUsedForm(pair[0]), pair[1]) << pair[0];
    // Codes without a spent form return themselves, and so do spent ones: 90 becomes 91, and 91
    // stays 91.
    for (int code : {60, 61, 76, 77, 85, 91}) EXPECT_EQ(cellUsedForm(code), code);
}

TEST(CellCodes, BlockingAndOpenGroundSetsOverEveryCode) {
    const std::set<int> blocking = {0, 1, 2, 3, 4, 5, 11, 20, 61};
    const std::set<int> openGround = {10, 22, 60, 68};
    // Fills terrainCost, which the loop below reads.
    buildTerrainCosts();
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(isBlockingCode(code), blocking.count(code) == 1) << code;
        EXPECT_EQ(isOpenGroundCode(code), openGround.count(code) == 1) << code;
        EXPECT_EQ(isClosedCode(code), code == 0 || code == 61) << code;
        // Cost alone does not tell whether a cell can be entered: void, code 0, blocks and is
        // closed, yet costs 3 like open floor.
        EXPECT_FLOAT_EQ(terrainCost[code], code == 61 ? 3000.0f : 3.0f) << code;
    }
}

using RoomTable = WorldTest;

namespace {
// Writes the record's own number as well as its rectangle, and assumes values that fit 16 bits.
void placeRoom(int index, int x, int y, int width, int height, int level) {
    rooms[index].x = static_cast<uint16_t>(x);
    rooms[index].y = static_cast<uint16_t>(y);
    rooms[index].width = static_cast<uint16_t>(width);
    rooms[index].height = static_cast<uint16_t>(height);
    rooms[index].level = static_cast<uint16_t>(level);
    rooms[index].index = index;
}
}  // namespace

// Rectangles include their first column and row but not x + width or y + height, so room 12 covers
// 12 to 16 both ways. Room 40 is placed first, yet the lower index wins at (13, 13). Cell (16, 11)
// misses both: its row lies above room 12, and its column is past room 40, which ends at 14.
TEST_F(RoomTable, RoomAtAnswersTheLowestRoomWhoseRectangleHoldsTheCell) {
    placeRoom(40, 10, 10, 5, 5, 3);
    placeRoom(12, 12, 12, 5, 5, 3);
    placeRoom(7, 12, 12, 5, 5, 4);                 // same rectangle, other level
    placeRoom(roomCapacity - 1, 50, 50, 2, 2, 3);  // the very last record counts too
    EXPECT_EQ(roomAt(13, 13, 3), 12);  // covered by 12 and 40
    EXPECT_EQ(roomAt(10, 10, 3), 40);  // lowest-left corner is inside
    EXPECT_EQ(roomAt(14, 14, 3), 12);
    EXPECT_EQ(roomAt(17, 17, 3), -1);  // x + width and y + height are outside
    EXPECT_EQ(roomAt(16, 11, 3), -1);
    EXPECT_EQ(roomAt(13, 13, 4), 7);
    EXPECT_EQ(roomAt(51, 51, 3), roomCapacity - 1);
    EXPECT_EQ(roomAt(0, 0, 0), -1);    // empty records never match
    EXPECT_EQ(roomAt(13, 13, -1), -1);
}

// A freed slot is used again before higher ones: with 0 to 2 taken and 1 released, the answer goes
// from 3 back to 1. A full table gives -1, which callers must test before indexing.
TEST_F(RoomTable, FindFreeStructureGivesTheLowestFreeSlot) {
    EXPECT_EQ(findFreeStructure(), 0);
    for (int i = 0; i < 3; ++i) structures[i].inUse = 1;
    EXPECT_EQ(findFreeStructure(), 3);
    structures[1].inUse = 0;
    EXPECT_EQ(findFreeStructure(), 1);
    for (int i = 0; i < structureCapacity; ++i) structures[i].inUse = 1;
    EXPECT_EQ(findFreeStructure(), -1);
}
