// The real program entry over the headless backend.
#include <gtest/gtest.h>

#include "base/config.h"
#include "base/game_state.h"
#include "core/main_loop.h"
#include "platform/headless/headless.h"

namespace {
class MainLoop : public testing::Test {
protected:
    // The game state and the settings are globals that outlive a test, so they are put back before
    // each one; a test that needs another start sets it in its own body.
    void SetUp() override {
        headlessReset();
        usePlatform(&headlessPlatform);
        setGameDataDirectory(ORV_BUILD_DIR);
        restoreInitialSettings();
        resetGameState();
    }
};
}  // namespace

// With a limit of 3 the turns presented are 1, 2 and 3, so the loop finishes the frame in which it
// finds the quit. Leaving at once would present only 1 and 2.
TEST_F(MainLoop, QuitNoticedWhilePumpingStillPresentsThatFrame) {
    std::vector<int> presentedTurns;
    headlessOnPresent([&](int turn, const uint8_t*) { presentedTurns.push_back(turn); });
    headlessSetTurnLimit(3);
    EXPECT_EQ(gameMain(), 0);
    EXPECT_EQ(presentedTurns, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(game.frameCounter, 3u);
    EXPECT_EQ(game.quitRequested, 1);
    EXPECT_FALSE(headlessWindowOpen());
}

TEST_F(MainLoop, WindowOpensAtTheStartScaleWindowedAndClosesAtTheEnd) {
    headlessSetTurnLimit(1);
    gameMain();
    const auto& events = headlessEvents();
    // Stops the test before front() and back() are called on an empty list.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front().kind, HeadlessEvent::windowOpened);
    EXPECT_EQ(events.front().text, "ORV");
    EXPECT_EQ(events.back().kind, HeadlessEvent::windowClosed);
    EXPECT_EQ(settings.fullscreen, 0);
}

TEST_F(MainLoop, CloseRequestOpensTheMenuInsteadOfQuitting) {
    // Set to 0 so that the change to 1 can be seen. Reaching turn 2 shows that the turn limit
    // ended the run, not the close message.
    settings.menuSelection = 0;
    headlessSetTurnLimit(2);
    headlessQueueMessage(messageClose);
    gameMain();
    EXPECT_EQ(settings.menuSelection, 1);
    EXPECT_EQ(headlessTurn(), 2);
}

TEST(InputScript, ParsesKeysPointerAndComments) {
    std::vector<ScriptLine> lines;
    std::string error;
    // Four lines of text give three entries: the whole-line comment yields none. One line may name
    // several keys, kept in the order written.
    ASSERT_TRUE(parseInputScript("# a game\n1 down Return Control\n3 pointer 10 20\n5 up Return  # let go\n",
                                 lines, error))
        << error;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].turn, 1);
    EXPECT_EQ(lines[0].kind, ScriptLine::down);
    EXPECT_EQ(lines[0].keys, (std::vector<int>{vkReturn, vkControl}));
    EXPECT_EQ(lines[1].kind, ScriptLine::pointer);
    EXPECT_EQ(lines[1].x, 10);
    EXPECT_EQ(lines[1].y, 20);
    EXPECT_EQ(lines[2].kind, ScriptLine::up);
}

TEST(InputScript, RejectsBadLinesWithTheirNumber) {
    // Each text breaks one rule. In the last, both lines are valid alone, but the turn falls from
    // 2 to 1; equal turns are accepted, as the script of the next test has them.
    const char* bad[] = {"x down A", "0 down A", "1 press A", "1 down Shift", "1 down",
                         "1 pointer 3", "1 pointer 3 4 5", "2 down A\n1 up A"};
    for (const char* text : bad) {
        std::vector<ScriptLine> lines;
        std::string error;
        EXPECT_FALSE(parseInputScript(text, lines, error)) << text;
        EXPECT_NE(error.find("input line"), std::string::npos) << text;
    }
}

TEST(InputScript, KeysHoldUntilChangedAndThePointerStartsOutside) {
    headlessReset();
    usePlatform(&headlessPlatform);
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(parseInputScript("2 down A\n2 pointer 5 6\n4 up A\n", lines, error));
    headlessSetScript(lines);
    std::vector<int> aDown;
    std::vector<int> pointer;
    std::vector<uint8_t> frame(320 * 240 * 3);
    // Each pass is one turn. A goes down on turn 2, holds through turn 3 with no line of its own
    // and is up from turn 4, giving 0, 1, 1, 0, 0.
    for (int turn = 1; turn <= 5; ++turn) {
        headlessPlatform.takeMessage();
        aDown.push_back(keyDown('A'));
        pointer.push_back(pointerX());
        headlessPlatform.present(frame.data(), 3);
    }
    EXPECT_EQ(aDown, (std::vector<int>{0, 1, 1, 0, 0}));
    EXPECT_EQ(pointer, (std::vector<int>{-pointerFarOutside, 5, 5, 5, 5}));
}

TEST(KeyNames, EveryNameRoundTrips) {
    const char* names[] = {"A", "Z", "0", "9", "F1", "F5", "Up", "Down", "Left", "Right", "Escape", "Return",
                           "Control", "Backspace", "Space", "Tab", "KeypadPlus", "KeypadMinus", "KeypadMultiply",
                           "KeypadDivide", "MouseLeft", "MouseRight", "MouseMiddle"};
    for (const char* name : names) {
        int key = virtualKeyFromName(name);
        // An unknown name gives -1, which must not go on to virtualKeyName.
        ASSERT_GE(key, 0) << name;
        EXPECT_STREQ(virtualKeyName(key), name);
    }
    EXPECT_EQ(virtualKeyFromName("a"), -1);
    EXPECT_EQ(virtualKeyFromName("F6"), -1);
}

TEST_F(MainLoop, HeldKeyRepeatsItsActionOncePerPause) {
    // Down held on the title menu for four turns: one step and one 220 ms
    // pause per turn, and nothing more while the key stays down.
    std::vector<ScriptLine> script;
    std::string error;
    ASSERT_TRUE(parseInputScript("1 down Down\n5 up Down\n", script, error));
    headlessSetScript(script);
    std::vector<int> highlight;
    // Samples the selection after each turn's step: 2 on the first turn up to 5 on the fourth,
    // then unchanged for the three turns after the release.
    headlessOnPresent([&](int, const uint8_t*) { highlight.push_back(settings.menuSelection); });
    headlessSetTurnLimit(7);
    gameMain();
    EXPECT_EQ(highlight, (std::vector<int>{2, 3, 4, 5, 5, 5, 5}));
    std::vector<int> pauseTurns;
    for (const HeadlessEvent& event : headlessEvents())
        if (event.kind == HeadlessEvent::pause) pauseTurns.push_back(event.turn);
    EXPECT_EQ(pauseTurns, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(headlessVirtualMilliseconds(), 4 * 220);
}
