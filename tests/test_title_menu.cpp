/*
 * Drives the title menu with held keys and judges it by its selection, the pauses it asks for and
 * the colours of its pixels. A selection of 0 means the menu is closed, and 1 to 5 name the
 * highlighted item. Some tests run whole frames, while others call titleMenuBlock alone so that
 * nothing else draws or reacts. Keys passed to runFrame are let go after the frame, but those set
 * with headlessSetKey stay down until released. The last test goes through gameMain with a
 * scripted input instead.
 */
#include <cstring>
#include <string>

#include "base/random.h"
#include "core/blocks.h"
#include "core/main_loop.h"
#include "test_support.h"

namespace {
using Colour = FrameColour;
// Text colours, matched exactly: yellow for the highlighted item, white for one that can be
// chosen, grey for the variant in force. The title's background is 128 grey, so it never counts as
// ink.
constexpr Colour yellow{255, 255, 0}, white{255, 255, 255}, grey{198, 198, 198};

// y grows upwards, so item 1 at 132 stands above item 5 at 76. Entry 0 of the table is a filler
// that lets item numbers index it directly.
struct ItemBand {
    int x, y, characters;
};
// Where the five items stand; large glyphs are 8 wide and fill the 12 rows below y.
constexpr ItemBand itemBands[6] = {{}, {70, 132, 21}, {70, 118, 23}, {70, 104, 11}, {70, 90, 11}, {120, 76, 9}};

int itemInk(int item, Colour c) {
    // Both corners count, hence the - 1. Item 1 covers x 70 to 237 and y 120 to 131, clear of item
    // 2, which ends at 117.
    const ItemBand& band = itemBands[item];
    return pixelsOfColour(band.x, band.y - 12, band.x + 8 * band.characters - 1, band.y - 1, c);
}
}  // namespace

using TitleMenu = WorldTest;

TEST_F(TitleMenu, FirstFrameIsTheGreyTitleWithItemOneHighlighted) {
    runFrame();
    EXPECT_EQ(settings.menuSelection, 1);
    EXPECT_EQ(game.inGame, 0);
    EXPECT_EQ(pixelsOfColour(0, 0, 319, 239, {0, 0, 0}), 0);  // nothing of the map
    // A corner without text, 20 columns by 40 rows, must be background throughout.
    EXPECT_EQ(pixelsOfColour(300, 200, 319, 239, {128, 128, 128}), 20 * 40);
    EXPECT_GT(itemInk(1, yellow), 0);
    EXPECT_EQ(itemInk(1, white), 0);
    for (int item : {2, 3, 5}) {
        EXPECT_GT(itemInk(item, white), 0) << item;
        EXPECT_EQ(itemInk(item, yellow), 0) << item;
    }
    // OLD1 is in force, so OLD2 is greyed out.
    EXPECT_GT(itemInk(4, grey), 0);
    EXPECT_EQ(itemInk(4, white), 0);
    // The welcome line and the two lines at the foot of the screen.
    EXPECT_GT(pixelsOfColour(40, 134, 319, 145, white), 0);
    EXPECT_GT(pixelsOfColour(10, 0, 319, 20, white), 0);
    EXPECT_TRUE(pauses().empty());
}

TEST_F(TitleMenu, ArrowsMoveTheHighlightWithinTheFiveItemsAndPause) {
    runFrame({vkUp});  // already on item 1
    EXPECT_EQ(settings.menuSelection, 1);
    // The second 5 is a press on the last item, which does not wrap round to the first.
    for (int expected : {2, 3, 4, 5, 5}) {
        runFrame({vkDown});
        EXPECT_EQ(settings.menuSelection, expected);
    }
    EXPECT_GT(itemInk(5, yellow), 0);
    EXPECT_EQ(itemInk(1, yellow), 0);
    runFrame({vkUp});
    EXPECT_EQ(settings.menuSelection, 4);
    // One pause for each of the seven presses, including the two at the ends that moved nothing.
    EXPECT_EQ(pauses(), (std::vector<int>{220, 220, 220, 220, 220, 220, 220}));
}

TEST_F(TitleMenu, OldVariantsSwapTheirColours) {
    settings.menuSelection = 4;
    runFrame({vkReturn});
    EXPECT_EQ(settings.wallGapAttempts, oldTwoGapAttempts);
    EXPECT_EQ(settings.menuSelection, 4);  // the menu stays open
    // The highlight would hide an item's own colour, so it is moved away from items 3 and 4 before
    // their ink is counted.
    settings.menuSelection = 1;
    runFrame();
    EXPECT_GT(itemInk(3, grey), 0);
    EXPECT_EQ(itemInk(3, white), 0);
    EXPECT_GT(itemInk(4, white), 0);
    settings.menuSelection = 3;
    runFrame({vkReturn});
    EXPECT_EQ(settings.wallGapAttempts, oldOneGapAttempts);
    EXPECT_TRUE(pauses().empty());  // Return has no pause
}

TEST_F(TitleMenu, EscapeTogglesTheMenuOnlyInGame) {
    runFrame({vkEscape});
    // With no game running there is nothing to go back to, so the menu stays open, though the key
    // still costs its pause.
    EXPECT_EQ(settings.menuSelection, 1);
    EXPECT_EQ(pauses(), (std::vector<int>{380}));

    game.inGame = 1;
    settings.menuSelection = 3;
    headlessSetKey(vkEscape, true);
    // Escape stays held and each call acts on it afresh: 3 closes to 0, then 0 opens to 1.
    titleMenuBlock();
    EXPECT_EQ(settings.menuSelection, 0);
    titleMenuBlock();
    EXPECT_EQ(settings.menuSelection, 1);  // opens again on the first item
    game.castlePlacing = 1;
    titleMenuBlock();
    EXPECT_EQ(settings.menuSelection, 1);
    // The frame before the game, the closing and the reopening give one pause each. The call
    // during castle placing gives none.
    EXPECT_EQ(pauses(), (std::vector<int>{380, 380, 380}));
}

TEST_F(TitleMenu, ClosedMenuOverTheGameDrawsNothingAndIgnoresArrows) {
    game.inGame = 1;
    settings.menuSelection = 0;
    headlessSetKey(vkDown, true);
    beginFrame();
    titleMenuBlock();
    EXPECT_EQ(settings.menuSelection, 0);
    EXPECT_TRUE(pauses().empty());
    // beginFrame left the buffer black, so a fully black screen shows that the block drew nothing.
    EXPECT_EQ(pixelsOfColour(0, 0, 319, 239, {0, 0, 0}), screenWidth * screenHeight);
}

TEST_F(TitleMenu, OpenMenuOverTheGameLeavesTheMapUnderneath) {
    game.inGame = 1;
    settings.menuSelection = 2;
    beginFrame();
    titleMenuBlock();
    EXPECT_EQ(pixelsOfColour(300, 200, 319, 239, {128, 128, 128}), 0);
    EXPECT_GT(itemInk(2, yellow), 0);
}

TEST_F(TitleMenu, ReturnStartsOneGameFromTheClockSeed) {
    const struct { int item; int range; int64_t clock; } cases[] = {
        {1, 10, 1766400000}, {2, 256, 1766400000}, {2, 256, 7}, {1, 10, 0},
    };
    for (const auto& c : cases) {
        headlessClearEvents();
        game.inGame = 0;
        settings.menuSelection = c.item;
        headlessSetCalendar(c.clock);
        // Works out the seed as the menu should: the clock cut to 32 bits seeds the generator and
        // one draw is reduced to the range. Clock 7 with range 256 gives 61, clock 0 with range 10
        // gives 38 % 10 = 8.
        seedRandom(static_cast<uint32_t>(c.clock));
        const int expectedSeed = randomBelow(c.range);
        headlessSetKey(vkReturn, true);
        runFrame();
        EXPECT_EQ(game.worldSeed, expectedSeed);
        EXPECT_EQ(game.inGame, 1);
        EXPECT_EQ(settings.menuSelection, 0);
        // beginFrame has already counted this frame, so a zero here means the start itself reset
        // the counter.
        EXPECT_EQ(game.frameCounter, 0u);
        EXPECT_EQ(units[0].active, 1);
        EXPECT_EQ(soundStops(), 1);
        EXPECT_EQ(pauses(), (std::vector<int>{1000}));
        // Return still held: the next frames start nothing.
        const Unit leader = units[0];
        // runFrame without keys releases nothing, so Return is still down here, and the closed
        // menu must ignore it.
        runFrame();
        runFrame();
        headlessSetKey(vkReturn, false);
        EXPECT_EQ(pauses(), (std::vector<int>{1000}));
        EXPECT_EQ(soundStops(), 1);
        EXPECT_EQ(0, std::memcmp(&leader, &units[0], sizeof(Unit)));
    }
}

TEST_F(TitleMenu, StartingAgainClearsTheRunningWorld) {
    game.inGame = 1;
    settings.menuSelection = 1;
    units[500].active = 1;
    items[inventorySlot(3, 9)].picture = 600;
    headlessSetKey(vkReturn, true);
    titleMenuBlock();
    EXPECT_EQ(units[500].active, 0);
    EXPECT_EQ(items[inventorySlot(3, 9)].picture, 0);
    // The item table is filled again by the start, not just emptied.
    EXPECT_EQ(items[9000].templateId, 6110);
}

TEST(TitleMenuLoop, QuitGameEndsTheProgram) {
    headlessReset();
    usePlatform(&headlessPlatform);
    setGameDataDirectory(ORV_BUILD_DIR);
    restoreInitialSettings();
    resetGameState();
    std::vector<ScriptLine> script;
    std::string error;
    // Down is held for turns 1 to 4, four steps from item 1 to item 5. Return on turn 6 then
    // chooses it.
    ASSERT_TRUE(parseInputScript("1 down Down\n5 up Down\n6 down Return\n", script, error)) << error;
    headlessSetScript(std::move(script));
    // Bounds the run if Return should fail to quit. The turn count of 6 shows that the menu, not
    // this limit, ended it.
    headlessSetTurnLimit(100);
    EXPECT_EQ(gameMain(), 0);
    EXPECT_EQ(headlessTurn(), 6);
    EXPECT_EQ(game.quitRequested, 1);
    EXPECT_EQ(game.inGame, 0);
    EXPECT_EQ(settings.menuSelection, 5);
    EXPECT_FALSE(headlessWindowOpen());
}
