/*
 * Checks the drawn map by filling the world's global tables, drawing a frame and reading back
 * pixels, text and pick ids. Pictures are made in one flat colour derived from their slot number,
 * so a pixel tells which picture lies on top. World and pictures come first, then beginFrame, then
 * drawMapView; a test that draws again repeats both calls so that the last frame leaves nothing
 * behind. A cell is 16 pixels square and screen rows count upward from the bottom, so a picture
 * one tile below its cell has a y smaller by 16.
 */
#include "base/frame_buffers.h"
#include "base/room_table.h"
#include "render/draw.h"
#include "render/map_view.h"
#include "rules/names.h"
#include "test_map_view_support.h"

namespace {
// Splits the slot number into its low and high bytes, so two slots here never share a colour: 803
// is 3 * 256 + 35 and gives {35, 3, 77}. The fixed 77 keeps every result apart from black, white
// and the bar colours.
Rgb colourOf(int slot) { return {static_cast<uint8_t>(slot & 255), static_cast<uint8_t>(slot >> 8), 77}; }

constexpr int monsterPicture = 803;
constexpr int memberPicture = 849;
constexpr int purpleBar[3] = {96, 44, 136};
}  // namespace

using MapView = ViewTest;

TEST_F(MapView, CellCodesDrawTheirPicturesAtTheirTiles) {
    struct Case {
        uint8_t code;
        int slot;  // 0: nothing drawn
    } cases[] = {
        {60, 119},  {61, 111},  {70, 128},  {76, 137},  {77, 136},  {84, 134}, {86, 122},
        {88, 124},  {90, 120},  {100, 167}, {116, 145}, {161, 126}, {10, 10},  {24, 24},
        {180, 180}, {193, 193}, {211, 160}, {212, 161}, {219, 156}, {0, 0},    {160, 0},
        {163, 0},   {25, 0},    {255, 0},
    };
    for (const Case& c : cases)
        if (c.slot) makePicture(c.slot, colourOf(c.slot));
    // Slots that share a number with a code that draws nothing stay unused.
    makePicture(160, colourOf(160));
    makePicture(163, colourOf(163));
    game.viewX = 10;
    game.viewY = 20;
    int n = 0;
    for (const Case& c : cases) {
        // Lays the cases out twelve to a row, starting at column 1 and row 2 of the view. Case 12,
        // code 10, lands at tile (1, 3), which is map cell (11, 23).
        const int i = 1 + n % 12;
        const int j = 2 + n / 12;
        terrain[cellIndex(1, game.viewX + i, game.viewY + j)] = c.code;
        // The same code on another level must not show.
        terrain[cellIndex(2, game.viewX + i + 1, game.viewY + j)] = 61;
        ++n;
    }
    makePicture(111, colourOf(111));
    beginFrame();
    drawMapView();
    n = 0;
    for (const Case& c : cases) {
        const int i = 1 + n % 12;
        const int j = 2 + n / 12;
        const Rgb expected = c.slot ? colourOf(c.slot) : black;
        // The lower-left and upper-right pixels of the tile are both read, so a picture that is
        // shifted or cut short fails too.
        EXPECT_EQ(pixel(16 * i, 16 * j), expected) << "code " << int(c.code);
        EXPECT_EQ(pixel(16 * i + 15, 16 * j + 15), expected) << "code " << int(c.code);
        ++n;
    }
    EXPECT_EQ(cellPicture(60), 119);
    EXPECT_EQ(cellPicture(160), 0);
}

TEST_F(MapView, HealthBarsFollowHitPointsAndCondition) {
    struct Case {
        const char* what;
        float hp, maxHp;
        // Conditions 1 and 3 turn the lit part purple; 2 and 4 leave the whole line red, whatever
        // the hit points.
        int condition;
        // The line runs over pixels 0 to 14, and the last lit one is 14 * hp / maxHp truncated: a
        // third gives 4.67, so 4, and 0.01 of 10 still lights pixel 0. Too many hit points stop at
        // 14. With a maximum of 0 the division has no usable result, so any hit points count as
        // full and none light pixel 0 alone.
        int lastLit;  // last pixel of the health line, -1 for none
        bool purple;
    } cases[] = {
        {"full", 10, 10, 0, 14, false},
        {"half", 5, 10, 0, 7, false},
        {"a third", 1, 3, 0, 4, false},
        {"nearly none", 0.01f, 10, 0, 0, false},
        {"condition 1", 10, 10, 1, 14, true},
        {"condition 3, half", 6, 12, 3, 7, true},
        {"condition 2", 10, 10, 2, -1, false},
        {"condition 4", 5, 10, 4, -1, false},
        {"more than the maximum", 1e9f, 1, 0, 14, false},
        {"no maximum", 3, 0, 0, 14, false},
        {"nothing of nothing", 0, 0, 0, 0, false},
    };
    makePicture(monsterPicture, colourOf(monsterPicture));
    const int px = 48;
    const int py = 64;
    for (const Case& c : cases) {
        // Clears the unit of the case before; the picture made ahead of the loop stays.
        resetWorld();
        Unit& unit = placeUnit(150, 3, 4, 1, 103, monsterPicture, c.hp, c.maxHp);
        unit.condition = static_cast<uint8_t>(c.condition);
        beginFrame();
        drawMapView();
        for (int k = 0; k <= 14; ++k) {
            Rgb expected = red;
            if (k <= c.lastLit)
                expected = c.purple ? Rgb{purpleBar[0], purpleBar[1], purpleBar[2]} : green;
            EXPECT_EQ(pixel(px + k, py + 16), expected) << c.what << ", pixel " << k;
        }
        // The line is one pixel narrower than the tile and lies on the row just above the picture,
        // whose top row is py + 15.
        EXPECT_EQ(pixel(px + 15, py + 16), black) << c.what;
        EXPECT_EQ(pixel(px, py + 15), colourOf(monsterPicture)) << c.what;
    }
}

TEST_F(MapView, PartyMembersStandOverMonstersAndLaterIndexesOverEarlier) {
    makePicture(monsterPicture, colourOf(monsterPicture));
    makePicture(804, colourOf(804));
    makePicture(memberPicture, colourOf(memberPicture));
    // Units 2 and 12 must cover 150 and 160 although their indexes are lower, so members are drawn
    // after monsters. Between the monsters 170 and 171 the higher index wins.
    placeUnit(2, 5, 6, 1, 1, memberPicture);
    placeUnit(150, 5, 6, 1, 103, monsterPicture);
    placeUnit(12, 8, 6, 1, 12, memberPicture);
    placeUnit(160, 8, 6, 1, 104, 804);
    placeUnit(170, 10, 6, 1, 103, monsterPicture);
    placeUnit(171, 10, 6, 1, 104, 804);
    game.selectedUnit = 2000;  // no marker in the way
    runFrame();
    EXPECT_EQ(pixel(5 * 16 + 4, 6 * 16 + 4), colourOf(memberPicture));
    // A unit's pick id is 10000 plus its index. It has to name the unit whose picture is on top,
    // or a click would choose one that is covered.
    EXPECT_EQ(pickIdAt(5 * 16 + 4, 6 * 16 + 4), 10002);
    EXPECT_EQ(pixel(8 * 16 + 4, 6 * 16 + 4), colourOf(memberPicture));
    EXPECT_EQ(pickIdAt(8 * 16 + 4, 6 * 16 + 4), 10012);
    EXPECT_EQ(pixel(10 * 16 + 4, 6 * 16 + 4), colourOf(804));
    EXPECT_EQ(pickIdAt(10 * 16 + 4, 6 * 16 + 4), 10171);
    // The pick rectangle sits one row above the picture.
    EXPECT_EQ(pickIdAt(10 * 16, 6 * 16), 0);
    EXPECT_EQ(pickIdAt(10 * 16, 6 * 16 + 16), 10171);
}

TEST_F(MapView, OnlyActiveShownUnitsOfTheShownLevelInTheWindowAreDrawn) {
    makePicture(monsterPicture, colourOf(monsterPicture));
    game.viewX = 20;
    game.viewY = 30;
    placeUnit(150, 22, 33, 2, 103, monsterPicture);              // other level
    placeUnit(151, 24, 33, 1, 103, monsterPicture).active = 0;   // gone
    placeUnit(152, 26, 33, 1, 103, monsterPicture).hiddenOnMap = 1;
    // The window is twenty cells wide, so it shows columns 20 to 39; 19 and 40 are the nearest
    // ones outside.
    placeUnit(153, 19, 33, 1, 103, monsterPicture);              // left of the window
    placeUnit(154, 40, 33, 1, 103, monsterPicture);              // right of it
    placeUnit(155, 28, 33, 1, 103, monsterPicture);              // the one drawn
    // The fractions tell truncation from other rounding: rounding down would turn -2.5 into -3,
    // and rounding to nearest would turn 3.9 into 4.
    units[155].pixelOffsetX = 3.9f;
    units[155].pixelOffsetY = -2.5f;
    beginFrame();
    drawMapView();
    int lit = 0;
    int picked = 0;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            if (pixel(x, y) == colourOf(monsterPicture)) ++lit;
            if (pickIdAt(x, y) != 0) ++picked;
        }
    }
    // One whole picture is 16 * 16 = 256 pixels, so the exact count over the screen rules out a
    // part of any other unit.
    EXPECT_EQ(lit, 256);
    EXPECT_EQ(picked, 256);
    // Offsets are truncated toward zero: (8 * 16 + 3, 3 * 16 - 2).
    EXPECT_EQ(pixel(131, 46), colourOf(monsterPicture));
    EXPECT_EQ(pixel(130, 46), black);
    EXPECT_EQ(pickIdAt(131, 47), 10155);
}

TEST_F(MapView, SelectedMemberGetsTheMarkerAndItsRoomCorners) {
    makePicture(memberPicture, colourOf(memberPicture));
    makePicture(786, colourOf(786));
    makePicture(787, colourOf(787));
    placeUnit(0, 7, 6, 1, 1, memberPicture);
    game.selectedUnit = 0;
    beginFrame();
    drawMapView();
    // Picture 786 goes in the tile below the member and 787 in the tile to the left of that one.
    EXPECT_EQ(pixel(7 * 16, 5 * 16), colourOf(786));
    EXPECT_EQ(pixel(6 * 16, 5 * 16), colourOf(787));
    EXPECT_EQ(pixel(7 * 16, 6 * 16), colourOf(memberPicture));
    int whites = 0;
    for (int i = 0; i < screenWidth * screenHeight * 3; i += 3)
        if (frameBuffer[i] == 255 && frameBuffer[i + 1] == 255 && frameBuffer[i + 2] == 255) ++whites;
    // Outside every room only the marker is drawn (the leader's statistics
    // are empty text while the glyphs are blank, white otherwise).
    const int statisticsWhites = whites;

    // The room starts at cell (4, 3) and is 6 wide and 5 high on level 1, so its corner marks fall
    // at columns 4 and 10 and rows 3 and 8. The member at (7, 6) is inside.
    rooms[5] = Room{4, 3, 6, 5, 1, 0, 0, 5, 0, {}};
    ASSERT_EQ(roomAt(7, 6, 1), 5);
    beginFrame();
    drawMapView();
    for (auto [x, y] : {std::pair{4, 3}, {10, 3}, {4, 8}, {10, 8}})
        EXPECT_EQ(pixel(16 * x, 16 * y), white) << x << "," << y;
    whites = 0;
    for (int i = 0; i < screenWidth * screenHeight * 3; i += 3)
        if (frameBuffer[i] == 255 && frameBuffer[i + 1] == 255 && frameBuffer[i + 2] == 255) ++whites;
    // Each corner is a single white pixel, so exactly four are added to the count taken without a
    // room.
    EXPECT_EQ(whites, statisticsWhites + 4);

    // A monster that is selected gets no marker.
    placeUnit(150, 12, 6, 1, 103, monsterPicture);
    game.selectedUnit = 150;
    beginFrame();
    drawMapView();
    EXPECT_EQ(pixel(12 * 16, 5 * 16), black);
    EXPECT_EQ(pixel(16 * 4, 16 * 3), black);
}

// The marker hangs a tile below and left of the member, so a member just
// past the right or bottom edge would put it inside the view if it were
// taken for drawn.
TEST_F(MapView, SelectedMemberAtTheViewsEdgesHasItsMarkerOnlyWhenItIsInView) {
    makePicture(memberPicture, colourOf(memberPicture));
    makePicture(786, colourOf(786));
    makePicture(787, colourOf(787));
    game.viewX = 10;
    game.viewY = 20;
    game.selectedUnit = 3;
    struct Case {
        // The view is 20 by 15 cells, so dx 0 to 19 and dy 0 to 14 are inside. At dx 0 the left
        // picture would fall in column -1, and at dy 0 both marker pictures fall under the bottom
        // edge, while the member itself still shows.
        int dx, dy;                  // the member's cell from the view's corner
        bool member, below, left;    // which pictures show whole
    } cases[] = {
        {0, 7, true, true, false},    {19, 7, true, true, true},  {20, 7, false, false, false},
        {7, 0, true, false, false},   {7, 14, true, true, true},  {7, 15, false, false, false},
        {19, 14, true, true, true},   {20, 15, false, false, false}, {-1, 7, false, false, false},
        {7, -1, false, false, false},
    };
    for (const Case& c : cases) {
        resetWorld();
        placeUnit(3, game.viewX + c.dx, game.viewY + c.dy, 1, 1, memberPicture);
        beginFrame();
        drawMapView();
        // Each comparison adds 0 or 1, so a picture cut by the edge gives a count between 0 and
        // 256 and fails either way.
        int member = 0, below = 0, left = 0;
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                member += pixel(x, y) == colourOf(memberPicture);
                below += pixel(x, y) == colourOf(786);
                left += pixel(x, y) == colourOf(787);
            }
        }
        EXPECT_EQ(member, c.member ? 256 : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(below, c.below ? 256 : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(left, c.left ? 256 : 0) << c.dx << "," << c.dy;
    }
}

TEST_F(MapView, StructuresHangOneTileBelowTheirCellWithTheirName) {
    makePicture(407, colourOf(407));
    Structure& castle = structures[4];
    castle.inUse = 1;
    castle.x = 3;
    castle.y = 2;
    castle.level = 1;
    castle.structureKind = castleKind;
    castle.picture = 407;
    Structure& bottom = structures[9];
    bottom = castle;
    // At row 0 the picture would cover rows -16 to -1, all off the frame. The pick rectangle is
    // one row higher and so still reaches row 0.
    bottom.x = 8;
    bottom.y = 0;
    Structure& unused = structures[10];
    unused = castle;
    unused.x = 12;
    unused.inUse = 0;
    beginFrame();
    drawMapView();
    EXPECT_EQ(pixel(48, 16), colourOf(407));
    EXPECT_EQ(pixel(48, 31), colourOf(407));
    EXPECT_EQ(pixel(48, 32), black);
    // A structure's pick id is 20000 plus its index. Its rectangle covers rows 17 to 32, one above
    // the picture's 16 to 31, which is why row 16 gives 0.
    EXPECT_EQ(pickIdAt(48, 32), 20004);
    EXPECT_EQ(pickIdAt(48, 16), 0);
    EXPECT_TRUE(showsText(48, 2 * 16 + 23, structureKindName(3001)));
    // On the bottom row the picture is cut at the frame's edge; only its top
    // pick row lands on row 0.
    EXPECT_EQ(pixel(128, 0), black);
    EXPECT_EQ(pickIdAt(128, 0), 20009);
    EXPECT_EQ(pixel(12 * 16, 16), black);
}

TEST_F(MapView, StatisticsOfTheUnitUnderThePointer) {
    makePicture(monsterPicture, colourOf(monsterPicture));
    makePicture(memberPicture, colourOf(memberPicture));
    Unit& monster = placeUnit(150, 4, 6, 1, 103, monsterPicture, 7.5f, 12);
    monster.attack = 4;
    monster.defence = 2;
    Unit& leader = placeUnit(0, 10, 6, 1, 1, memberPicture, 20, 25);
    leader.xpLevel = 3;
    game.selectedUnit = 2000;

    // The middle of cell (4, 6), where the monster stands.
    headlessSetPointer(4 * 16 + 8, 6 * 16 + 8);
    beginFrame();
    drawMapView();
    // A monster's scores are its attack and defence.
    EXPECT_TRUE(showsText(64, 96 + 23, "Dog W4.00 A2.00"));
    EXPECT_TRUE(showsText(64 + 18, 96 + 14, "HP 7.50/12.00"));

    // Over an empty cell the leader's numbers show.
    headlessSetPointer(200, 200);
    beginFrame();
    drawMapView();
    // Nothing equipped: the least scores.
    composeName(0);
    EXPECT_TRUE(showsText(160, 96 + 23, std::string(unitKindName(1)) + " L3 W0.30 A0.05"));
    EXPECT_TRUE(showsText(160 + 18, 96 + 14, "HP 20.00/25.00"));
    // The area spans both text lines over the monster and ends at x 159, just short of the
    // leader's text, which starts at 160.
    EXPECT_EQ(whitePixelsIn(64, 96 + 14 - 8, 159, 96 + 23 + 1), 0) << "the monster's numbers are gone";
}

TEST_F(MapView, ScrollLabelsStandOverScrollHomes) {
    terrain[cellIndex(1, 7, 8)] = 100;
    terrain[cellIndex(1, 15, 8)] = 60;
    Unit& keeper = units[160];  // inactive units are labelled too
    keeper.homeX = 7;
    keeper.homeY = 8;
    keeper.homeLevel = 1;
    keeper.homeLabel = 1;
    // Copies the keeper's label but points at column 15, whose cell holds code 60, so the label
    // alone is not enough to be drawn.
    Unit& other = units[161];  // home not a scrolls cell
    other = keeper;
    other.homeX = 15;
    // A damaged save may name a home cell far off the grid.
    Unit& damaged = units[162];
    // Used as an index, this level and column would read far outside the terrain table, so the
    // home cell has to be checked against the grid before its code is looked up.
    damaged = keeper;
    damaged.homeLevel = 60000;
    damaged.homeX = 65000;
    beginFrame();
    drawMapView();
    EXPECT_TRUE(showsText(7 * 16, 8 * 16 + 30, homeLabelName(1)));
    EXPECT_EQ(whitePixelsIn(15 * 16, 8 * 16 + 22, 15 * 16 + 60, 8 * 16 + 31), 0);
}

TEST_F(MapView, ViewOffTheLevelDrawsNothingOutsideIt) {
    // The save messages repaint the map after the view keys, before any clamp.
    makePicture(119, colourOf(119));
    for (int i = 0; i < cellsPerLevel; ++i) terrain[cellsPerLevel * 9 + i] = 60;
    game.viewLevel = 9;
    // The level ends at column 63, so screen columns 0 to 13 show cells 50 to 63 and column 14
    // stays black. With viewY at -5, map row 0 appears five tiles up and nothing shows below it.
    game.viewX = 50;
    game.viewY = -5;
    beginFrame();
    drawMapView();
    EXPECT_EQ(pixel(0, 16 * 5), colourOf(119));
    EXPECT_EQ(pixel(16 * 13 + 5, 16 * 5), colourOf(119));
    EXPECT_EQ(pixel(16 * 14, 16 * 5), black);
    EXPECT_EQ(pixel(0, 16 * 4), black);
    // A level past the last one leaves the map blank, even where level 9 was drawn a moment
    // before.
    game.viewLevel = 12;
    beginFrame();
    drawMapView();
    EXPECT_EQ(pixel(0, 16 * 5), black);
}
