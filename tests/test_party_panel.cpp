/*
 * Draws the status lines and the party panel, then reads the frame back as text, single pixels and
 * pick ids. The drawing tests set up units, call beginFrame and then drawStatusAndPanel, while the
 * click tests set a headless pointer and button and let runFrame do the whole round. Both rest on
 * the shared units table, the game state and the pick ids, which tie a pixel to the unit a click
 * on it selects.
 */
#include "core/level_advance.h"
#include "render/draw.h"
#include "render/map_view.h"
#include "rules/names.h"
#include "test_map_view_support.h"

namespace {
constexpr Rgb yellow{255, 255, 0};
constexpr Rgb lightBlue{128, 128, 255};
constexpr Rgb blue{0, 0, 255};

// composeName overwrites the one shared nameBuffer, so the name is composed here, right before it
// is formatted.
std::string panelLine(int member) {
    composeName(member);
    char line[300];
    std::snprintf(line, sizeof line, "D%1d %s L%d", units[member].level, nameBuffer, units[member].xpLevel);
    return line;
}

std::string xpLine(int xp, int next, float gold) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "XP=%d/%d GP=%.2f               CTRL-(S-L)-(1-9) to save or load,P(pool gold)", xp, next,
                  gold);
    return line;
}
}  // namespace

using PartyPanel = ViewTest;

TEST_F(PartyPanel, StatusLinesShowTheSelectedUnit) {
    // Row 150 lies outside the seven party members, so the status lines have to follow
    // game.selectedUnit and not the party.
    Unit& monster = placeUnit(150, 30, 30, 1, 103, 803, 7.25f, 12);
    monster.xpLevel = 2;
    monster.sp = 1;
    monster.maxSp = 3.5f;
    monster.xp = 120;
    monster.gold = 4.125f;
    game.selectedUnit = 150;
    game.viewX = 3;
    game.viewY = 4;
    game.worldSeed = 77;
    beginFrame();
    drawStatusAndPanel();
    EXPECT_TRUE(showsText(10, 24, "LV=2 HP=7.25/12.00 SP=1.00/3.50"));
    EXPECT_TRUE(showsText(10, 16, xpLine(120, 182, 4.125f)));
    EXPECT_TRUE(showsText(
        10, 8, "U=150 SX=3,SY=4,SZ=1 S=77    CTRL-B(castle),I(inventory and merchant),C(casting)"));
    // A font without ink leaves nothing to tell two texts apart, so the negative check runs only
    // when glyphs draw something. 98 is the threshold of level 1, which a line lagging one level
    // behind would show.
    if (glyphsHaveInk()) {
        EXPECT_FALSE(showsText(10, 16, xpLine(120, 98, 4.125f)));
    }
}

TEST_F(PartyPanel, ExperienceLineReadsTheNextThreshold) {
    struct Case {
        int level;
        int32_t next;
    } cases[] = {{0, 32}, {1, 98}, {4, 1500}, {14, 41000}, {15, 49000}};
    for (const Case& c : cases) {
        units[0].xpLevel = static_cast<uint8_t>(c.level);
        EXPECT_EQ(nextLevelThreshold(c.level), c.next) << c.level;
        beginFrame();
        drawStatusAndPanel();
        EXPECT_TRUE(showsText(10, 16, xpLine(0, c.next, 0))) << c.level;
    }
}

TEST_F(PartyPanel, LinesListTheSevenMembersAndRecolourTheSelectedOne) {
    for (int m = 0; m < 7; ++m) {
        // The dungeon levels run 1, 2, 3, 1, 2, 3, 1 and the syllables and experience levels
        // differ too, so no two members share a line.
        Unit& member = placeUnit(m, 10 + m, 12, 1 + m % 3, 1, 849);
        member.nameFirst = static_cast<uint16_t>(m + 1);
        member.nameMiddle = static_cast<uint16_t>(2 * m);
        member.nameLast = static_cast<uint16_t>(3 * m);
        member.xpLevel = static_cast<uint8_t>(m);
    }
    game.selectedUnit = 4;
    game.viewLevel = 0;  // keep the map out of the picture
    beginFrame();
    drawStatusAndPanel();
    for (int m = 0; m < 7; ++m) {
        EXPECT_TRUE(showsText(243, 200 - 10 * m, panelLine(m), m == 4 ? green : yellow)) << m;
        // Each line is clickable over the rows below its ink.
        EXPECT_EQ(pickIdAt(243, 200 - 10 * m - 1), 3000000 + m);
        EXPECT_EQ(pickIdAt(243, 200 - 10 * m - 9), 3000000 + m);
    }
    // The last line stands at 200 - 60 = 140 and its id covers rows 139 down to 131, so row 130 is
    // the first free one.
    EXPECT_EQ(pickIdAt(243, 200 - 10 * 6 - 10), 0);
}

TEST_F(PartyPanel, BarsShowHitAndSpellPoints) {
    struct Case {
        const char* what;
        float hp, maxHp, sp, maxSp;
        int condition;
        // The last lit pixel is 14 * value / maximum, cut to a whole number: 15 of 30 gives 7, and
        // 2 of 8 gives 3.5, so 3. An empty bar, or one with a maximum of 0, still lights pixel 0;
        // a condition leaves even that one unlit.
        int hpLit, spLit;  // last lit pixel past 243, -1 for none
    } cases[] = {
        {"full", 30, 30, 8, 8, 0, 14, 14},
        {"empty", 0, 30, 0, 8, 0, 0, 0},
        {"half and a quarter", 15, 30, 2, 8, 0, 7, 3},
        {"condition hides both", 30, 30, 8, 8, 2, -1, -1},
        {"no spell points at all", 30, 30, 0, 0, 0, 14, 0},
    };
    for (const Case& c : cases) {
        Unit& member = placeUnit(2, 5, 5, 1, 1, 849, c.hp, c.maxHp);
        member.sp = c.sp;
        member.maxSp = c.maxSp;
        member.condition = static_cast<uint8_t>(c.condition);
        game.viewLevel = 0;
        beginFrame();
        drawStatusAndPanel();
        // Member 2's text stands at row 180, with the hit point bar at 173 and the spell point bar
        // right below it at 172.
        const int hpRow = 200 - 20 - 7;
        const int spRow = 200 - 20 - 8;
        for (int k = 0; k <= 14; ++k) {
            EXPECT_EQ(pixel(243 + k, hpRow), k <= c.hpLit ? green : red) << c.what << " hp " << k;
            EXPECT_EQ(pixel(243 + k, spRow), k <= c.spLit ? blue : lightBlue) << c.what << " sp " << k;
        }
        EXPECT_NE(pixel(258, hpRow), green) << c.what;
    }
}

TEST_F(PartyPanel, ClickingAMemberLineSelectsItAndPutsTheViewOnIt) {
    for (int m = 0; m < 7; ++m) placeUnit(m, 30 + m, 40 - m, 2, 1, 849);
    placeUnit(6, 3, 60, 7, 1, 849);  // near the edges
    for (int button : {vkMouseLeft, vkMouseRight}) {
        game.selectedUnit = 0;
        game.viewX = game.viewY = 0;
        game.viewLevel = 1;
        // Row 165 lies within member 3's clickable rows, 161 to 169. The unit stands on (33, 37),
        // and the view is put 10 columns and 7 rows before it.
        headlessSetPointer(244, 200 - 30 - 5);
        headlessSetKey(button, true);
        runFrame();
        EXPECT_EQ(game.selectedUnit, 3) << button;
        EXPECT_EQ(game.viewX, 33 - 10);
        EXPECT_EQ(game.viewY, 37 - 7);
        EXPECT_EQ(game.viewLevel, 2);

        // The button is still down from the first click, so a held button selects whatever line
        // the pointer moves to, without a fresh press.
        headlessSetPointer(244, 200 - 60 - 5);
        runFrame();
        EXPECT_EQ(game.selectedUnit, 6);
        EXPECT_EQ(game.viewX, 3 - 10);
        EXPECT_EQ(game.viewY, 60 - 7);
        // Let go before the next frame, because a held button would put the view at -7, 53 again.
        // The clamp then makes it 0, 49, where 49 is the 64 rows of a level less the 15 that fit
        // the frame.
        headlessSetKey(button, false);
        runFrame();  // the clamp brings the view back onto the level
        EXPECT_EQ(game.viewX, 0);
        EXPECT_EQ(game.viewY, 49);
        EXPECT_EQ(game.viewLevel, 7);
    }
    // Without a button nothing is selected.
    headlessSetPointer(244, 200 - 30 - 5);
    runFrame();
    EXPECT_EQ(game.selectedUnit, 6);
}

TEST_F(PartyPanel, SelectionNeedsThePointerStrictlyInsideTheFrame) {
    struct Case {
        int x, y;
        // Both edges are shut out: x has to lie in 1..319 and y in 1..239.
        bool selects;
    } cases[] = {{0, 100, false}, {1, 100, true}, {100, 0, false}, {100, 1, true},
                 {319, 239, true}, {320, 100, false}, {100, 240, false}, {-1, -1, false}};
    placeUnit(3, 20, 20, 1, 1, 849);
    for (const Case& c : cases) {
        game.selectedUnit = 0;
        beginFrame();
        // A panel id where no panel line reaches, as a stand-in for one.
        putPickId(c.x, c.y, 3000003);
        headlessSetPointer(c.x, c.y);
        headlessSetKey(vkMouseLeft, true);
        drawStatusAndPanel();
        EXPECT_EQ(game.selectedUnit, c.selects ? 3 : 0) << "panel " << c.x << "," << c.y;

        game.selectedUnit = 0;
        beginFrame();
        // Map ids are 10000 plus the unit's row, so 10150 stands for unit 150, while panel ids
        // count from 3000000. The left button is still held from the panel half.
        putPickId(c.x, c.y, 10150);
        mapSelectionBlock();
        EXPECT_EQ(game.selectedUnit, c.selects ? 150 : 0) << "map " << c.x << "," << c.y;
    }
}

TEST_F(PartyPanel, ClickingAPictureSelectsThatUnitWithoutMovingTheView) {
    makePicture(803, {200, 10, 10});
    placeUnit(0, 2, 2, 1, 1, 849);
    Unit& monster = placeUnit(150, 6, 7, 1, 103, 803);
    placeUnit(1200, 9, 7, 1, 103, 803);
    game.viewX = 0;
    game.viewY = 0;
    // The right button's frame counts up to 501 and the left button's to 502, the number the
    // selected unit keeps as lastOrderFrame.
    game.frameCounter = 500;
    headlessSetPointer(6 * 16 + 5, 7 * 16 + 5);
    headlessSetKey(vkMouseRight, true);
    runFrame();
    EXPECT_EQ(game.selectedUnit, 0) << "the right button gives orders, it does not select";
    headlessSetKey(vkMouseRight, false);
    headlessSetKey(vkMouseLeft, true);
    runFrame();
    EXPECT_EQ(game.selectedUnit, 150);
    EXPECT_EQ(monster.lastOrderFrame, 502);
    EXPECT_EQ(game.viewX, 0);
    EXPECT_EQ(game.viewY, 0);
    // Rows past 999 carry pick ids but cannot be chosen this way.
    headlessSetPointer(9 * 16 + 5, 7 * 16 + 5);
    runFrame();
    EXPECT_EQ(game.selectedUnit, 150);
    // The monster's line is drawn far below the panel, off the screen.
    headlessSetKey(vkMouseLeft, false);
    runFrame();
    EXPECT_TRUE(showsText(10, 24, "LV=0 HP=10.00/10.00 SP=0.00/0.00"));
}

TEST_F(PartyPanel, TextsStandOnAShadowOverBrightGround) {
    // The ground is bright but not pure white, so the test for white below picks out ink alone.
    makePicture(119, {200, 200, 200});
    for (int i = 0; i < cellsPerLevel; ++i) terrain[cellsPerLevel + i] = 60;
    placeUnit(0, 30, 30, 1, 1, 849);
    beginFrame();
    drawMapView();
    drawStatusAndPanel();
    // Down and to the right of every ink pixel of the status lines lies
    // either more ink or its black shadow, never the bright floor.
    auto inked = [](Rgb c) { return c == white; };
    int shadowed = 0;
    // Rows count upwards, so y - 1 is the row below. Starting at 1 keeps the shadow pixel inside
    // the frame.
    for (int y = 1; y < 30; ++y) {
        for (int x = 0; x + 1 < screenWidth; ++x) {
            if (!inked(pixel(x, y)) || inked(pixel(x + 1, y - 1))) continue;
            EXPECT_EQ(pixel(x + 1, y - 1), black) << x << "," << y;
            ++shadowed;
        }
    }
    // Guards against a pass in which no ink was found and nothing was compared.
    EXPECT_GT(shadowed, 100);
}
