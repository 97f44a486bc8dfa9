// The keys read after each presented frame, over the headless backend.
#include <vector>

#include "base/view.h"
#include "core/blocks.h"
#include "core/main_loop.h"
#include "core/view_keys.h"
#include "test_support.h"

namespace {
// Starts each test with the menu closed and a game running, because an open menu blocks the arrows
// and Backspace is ignored before the first game. The base set-up has to come first, as it
// prepares the world whose settings are then changed.
class ViewKeys : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        settings.menuSelection = 0;
        game.inGame = 1;
    }
    // Runs the keys once with only `keys` held.
    static void press(const std::vector<int>& keys) { withKeysHeld(keys, handleViewAndFileKeys); }
};
}  // namespace

TEST_F(ViewKeys, KeypadChangesTheShownLevelWithinOneToNine) {
    struct Case {
        int key;
        int from;
        int to;
    };
    // The result is brought into 1 to 9, so minus on level 0 ends at 1. The pause comes even when
    // the level was already at its limit.
    const Case cases[] = {
        {vkKeypadPlus, 4, 5}, {vkKeypadPlus, 9, 9}, {vkKeypadMinus, 4, 3},
        {vkKeypadMinus, 1, 1}, {vkKeypadMinus, 0, 1},
    };
    for (const Case& c : cases) {
        game.viewLevel = c.from;
        headlessClearEvents();
        press({c.key});
        EXPECT_EQ(game.viewLevel, c.to) << c.key << " from " << c.from;
        EXPECT_EQ(pauses(), std::vector<int>{380}) << c.key << " from " << c.from;
    }
}

TEST_F(ViewKeys, KeypadLeavesTheLevelAloneWhileTheInventoryIsOpen) {
    game.inventoryOpen = 1;
    game.viewLevel = 4;
    press({vkKeypadPlus});
    press({vkKeypadMinus});
    EXPECT_EQ(game.viewLevel, 4);
    EXPECT_TRUE(pauses().empty());
}

TEST_F(ViewKeys, ArrowsScrollOneCellPerFrameUpToTheEdgeWithoutPausing) {
    game.viewX = 10;
    game.viewY = 47;
    // Five steps take x from 10 to 15, while y goes from 47 to 49 and stops there.
    for (int frame = 0; frame < 5; ++frame) press({vkUp, vkRight});
    EXPECT_EQ(game.viewY, 49);
    EXPECT_EQ(game.viewX, 15);
    // Opposite keys cancel, except at an edge, where the first is held back.
    press({vkLeft, vkRight});
    EXPECT_EQ(game.viewX, 15);
    // Up is handled first and held back at 49, then Down moves to 48. In the other order the view
    // would end at 49.
    press({vkUp, vkDown});
    EXPECT_EQ(game.viewY, 48);
    game.viewX = 0;
    game.viewY = 0;
    press({vkDown, vkLeft});
    EXPECT_EQ(game.viewX, 0);
    EXPECT_EQ(game.viewY, 0);
    EXPECT_TRUE(pauses().empty());
}

TEST_F(ViewKeys, ArrowsDoNothingWhileTheMenuIsOpen) {
    settings.menuSelection = 2;
    game.viewX = 10;
    game.viewY = 10;
    press({vkUp, vkRight});
    EXPECT_EQ(game.viewX, 10);
    EXPECT_EQ(game.viewY, 10);
}

TEST_F(ViewKeys, TheViewIsClampedEvenWithNoKeyDown) {
    game.viewX = 48;
    game.viewY = -2;
    // With no key held the clamp alone must act, pulling 48 back to 44 and -2 up to 0.
    press({});
    EXPECT_EQ(game.viewX, 44);
    EXPECT_EQ(game.viewY, 0);
}

TEST_F(ViewKeys, BackspaceWithADigitCentresOnThatMemberAndPauses) {
    placeUnit(3, 30, 20, 5, 1);
    press({vkBackspace, '3'});
    // Centring puts the view 10 cells left of the member and 7 below: 30 - 10 = 20 and 20 - 7 =
    // 13.
    EXPECT_EQ(game.viewX, 20);
    EXPECT_EQ(game.viewY, 13);
    EXPECT_EQ(game.viewLevel, 5);
    EXPECT_EQ(pauses(), std::vector<int>{100});
}

TEST_F(ViewKeys, BackspaceWithoutAPartyDigitOnlyPauses) {
    placeUnit(0, 30, 20, 5, 1);
    game.viewX = 7;
    game.viewY = 8;
    game.viewLevel = 2;
    // Unit 0 stands elsewhere on level 5, so falling back to member 0 for a missing or unsuitable
    // digit would show in the view.
    press({vkBackspace, '7'});
    press({vkBackspace});
    EXPECT_EQ(game.viewX, 7);
    EXPECT_EQ(game.viewY, 8);
    EXPECT_EQ(game.viewLevel, 2);
    EXPECT_EQ(pauses(), (std::vector<int>{100, 100}));
}

TEST_F(ViewKeys, BackspaceIsIgnoredBeforeTheFirstGame) {
    game.inGame = 0;
    placeUnit(1, 30, 20, 5, 1);
    press({vkBackspace, '1'});
    EXPECT_EQ(game.viewLevel, 0);
    EXPECT_TRUE(pauses().empty());
}

TEST_F(ViewKeys, CentringKeepsTheViewOnTheMapAndTheFrameClampSettlesIt) {
    struct Case {
        int x, y, level;
        int viewX, viewY, viewLevel;
    };
    // The same offsets of 10 and 7 apply before the limits. Member (55, 57) gives (45, 50), which
    // is kept, whereas (63, 63) gives (53, 56) and is pulled back to (43, 48). Member (2, 3) would
    // give negative values and ends at 0, and level 12 is shown as 9.
    const Case cases[] = {
        {63, 63, 9, 43, 48, 9},  // past the far edges: pulled back below the frame clamp
        {55, 57, 3, 45, 50, 3},  // one beyond the frame clamp stays until the next frame
        {2, 3, 1, 0, 0, 1},
        {30, 30, 12, 20, 23, 9},
    };
    for (const Case& c : cases) {
        placeUnit(0, c.x, c.y, c.level, 1);
        centreViewOn(0);
        EXPECT_EQ(game.viewX, c.viewX) << c.x << "," << c.y;
        EXPECT_EQ(game.viewY, c.viewY) << c.x << "," << c.y;
        EXPECT_EQ(game.viewLevel, c.viewLevel) << c.x << "," << c.y;
    }
    placeUnit(0, 55, 57, 3, 1);
    centreViewOn(0);
    // The frame clamp is tighter than the centring limit, so (45, 50) becomes (44, 49).
    clampView();
    EXPECT_EQ(game.viewX, 44);
    EXPECT_EQ(game.viewY, 49);
}

TEST_F(ViewKeys, FunctionKeysRebuildTheWindowAtTheirScaleWithoutPausing) {
    press({vkF2});
    EXPECT_EQ(settings.windowScale, 2);
    const auto& events = headlessEvents();
    ASSERT_EQ(events.size(), 1u);  // nothing was open to close
    EXPECT_EQ(events[0].kind, HeadlessEvent::windowOpened);
    EXPECT_EQ(events[0].text, "ORV");
    EXPECT_TRUE(headlessWindowOpen());
    headlessClearEvents();
    press({vkF5});
    EXPECT_EQ(settings.windowScale, 5);
    // The window from F2 is still open, so it must be closed before the new one opens.
    ASSERT_EQ(headlessEvents().size(), 2u);
    EXPECT_EQ(headlessEvents()[0].kind, HeadlessEvent::windowClosed);
    EXPECT_EQ(headlessEvents()[1].kind, HeadlessEvent::windowOpened);
    // Several held at once are taken in order; the last one wins.
    press({vkF4, vkF1});
    // F4 wins although it is listed first: the keys are taken by their number, not in the order
    // they were pressed.
    EXPECT_EQ(settings.windowScale, 4);
    EXPECT_TRUE(pauses().empty());
}

TEST_F(ViewKeys, KeysOfOneTurnActInOrder) {
    // Keypad minus and Backspace+0 in one turn: both pause, the centring wins.
    placeUnit(0, 30, 30, 6, 1);
    game.viewLevel = 3;
    press({vkKeypadMinus, vkBackspace, '0'});
    // Minus takes level 3 to 2, then centring sets 6. The reverse order would end at 5.
    EXPECT_EQ(game.viewLevel, 6);
    EXPECT_EQ(pauses(), (std::vector<int>{380, 100}));
}
