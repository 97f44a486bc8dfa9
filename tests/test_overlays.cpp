// The help, the event log and the carried item laid over the shown frame:
// toggled on fresh presses, drawn only into the copy that is presented, never
// into the frame buffer, the pick buffer or the shared text line.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/event_log.h"
#include "base/frame_buffers.h"
#include "core/overlays.h"
#include "render/images.h"
#include "scratch_directory.h"
#include "test_inventory_fixture.h"
#include "tool_runner.h"

namespace {
constexpr size_t frameBytes = screenWidth * screenHeight * 3;

class OverlayTest : public Inventory {
protected:
    void SetUp() override {
        Inventory::SetUp();
        overlays = Overlays{};
        overlays.enabled = true;
        clearEventLog();
    }
    void TearDown() override {
        overlays = Overlays{};
        Inventory::TearDown();
    }
    // One sample of the overlay keys with `keys` held.
    static void sample(std::vector<int> keys) {
        for (int key : keys) headlessSetKey(key, true);
        readOverlayKeys();
        for (int key : keys) headlessSetKey(key, false);
    }
    static std::vector<int32_t> pickCopy() { return std::vector<int32_t>(pickBuffer, pickBuffer + screenWidth * screenHeight); }
    static std::vector<uint8_t> shown() {
        const uint8_t* composed = composeOverlays();
        return std::vector<uint8_t>(composed, composed + frameBytes);
    }
    // Whether `a` and `b` differ at any pixel outside the rows bottom..top.
    static bool differOutsideRows(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int bottom, int top) {
        for (int y = 0; y < screenHeight; ++y) {
            if (y >= bottom && y <= top) continue;
            const size_t row = static_cast<size_t>(y * screenWidth * 3);
            if (std::memcmp(a.data() + row, b.data() + row, screenWidth * 3) != 0) return true;
        }
        return false;
    }
};
}  // namespace

TEST_F(OverlayTest, EachKeyTogglesOnAFreshPressOnly) {
    struct Case {
        int key;
        bool Overlays::*shownFlag;
    };
    const Case cases[] = {{'H', &Overlays::helpShown}, {vkTab, &Overlays::logShown}};
    for (const Case& c : cases) {
        overlays = Overlays{};
        overlays.enabled = true;
        std::vector<bool> seen;
        // Held for three samples, let go, pressed again, held, let go.
        for (bool down : {true, true, true, false, true, true, false}) {
            sample(down ? std::vector<int>{c.key} : std::vector<int>{});
            seen.push_back(overlays.*c.shownFlag);
        }
        EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true, false, false, false})) << c.key;
    }
    // Both at once toggle both.
    overlays = Overlays{};
    overlays.enabled = true;
    sample({'H', vkTab});
    EXPECT_TRUE(overlays.helpShown && overlays.logShown);
}

TEST_F(OverlayTest, DisabledTheyReadNoKeyAndLayNothing) {
    overlays.enabled = false;
    sample({'H', vkTab});
    EXPECT_FALSE(overlays.helpShown || overlays.logShown || overlays.helpKeyWasDown || overlays.logKeyWasDown);
    // Even a panel flagged as shown is not laid over the frame.
    overlays.helpShown = true;
    runFrame();
    EXPECT_FALSE(overlaysHaveSomething());
    EXPECT_EQ(composeOverlays(), frameBuffer);
}

TEST_F(OverlayTest, WithNothingShownTheFrameItselfIsPresented) {
    runFrame();
    EXPECT_FALSE(overlaysHaveSomething());
    EXPECT_EQ(composeOverlays(), frameBuffer);
    presentWithOverlays();
    EXPECT_EQ(headlessLastFrame(), frameCopy());
    // Carrying an item with the panel closed shows nothing either.
    game.handFull = 1;
    copyItem(handSlot, 6110);
    headlessSetPointer(150, 150);
    runFrame();
    EXPECT_EQ(composeOverlays(), frameBuffer);
}

TEST_F(OverlayTest, TheCarriedItemHangsAtThePointerOverEverythingAndTakesNoClicks) {
    give(0, 6110);
    open();
    click(vkMouseLeft, slotMidX(0), inventoryMidY(0));
    ASSERT_EQ(game.handFull, 1);
    // Over the panel's own empty slot 4, with the help over the whole frame too.
    const int x = slotMidX(4);
    const int y = inventoryMidY(4);
    overlays.helpShown = true;
    hover(x, y);
    const std::vector<uint8_t> frameBefore = frameCopy();
    const std::vector<int32_t> pickBefore = pickCopy();
    const std::string textBefore = textLine;
    const std::vector<uint8_t> composed = shown();
    EXPECT_EQ(frameCopy(), frameBefore);
    EXPECT_EQ(pickCopy(), pickBefore);
    EXPECT_EQ(std::string(textLine), textBefore);

    // Every opaque pixel of the picture lies in the copy, its top row 4 pixels
    // below the pointer and its left column 4 to the right.
    const ImageSlot& picture = images[items[handSlot].picture];
    ASSERT_NE(picture.pixels, nullptr);
    int opaque = 0;
    for (int i = 0; i < picture.height; ++i)
        for (int j = 0; j < picture.width; ++j) {
            const uint8_t* p = picture.pixels + (j + picture.width * i) * 3;
            if (p[1] == 0 && ((p[0] == 0 && p[2] == 0) || (p[0] == 255 && p[2] == 246))) continue;
            ++opaque;
            const size_t at = static_cast<size_t>((x + 4 + j + (y - 4 - picture.height + i) * screenWidth) * 3);
            EXPECT_EQ(std::memcmp(composed.data() + at, p, 3), 0) << j << "," << i;
        }
    EXPECT_GT(opaque, 20);

    // The click under it reaches the slot: the item is put down there.
    overlays.helpShown = false;
    click(vkMouseLeft, x, y);
    EXPECT_EQ(game.handFull, 0);
    EXPECT_EQ(items[row(4)].templateId, 6110);
    EXPECT_EQ(composeOverlays(), frameBuffer);
}

TEST_F(OverlayTest, PanelsDrawOnlyIntoTheCopyAndVanishWhenClosed) {
    logEvent("Aaa rose to level 2 (+3 HP, +4 SP)");
    runFrame();
    const std::vector<uint8_t> ownFrame = frameCopy();
    const std::vector<int32_t> pick = pickCopy();
    std::strcpy(textLine, "the game's own text");

    overlays.logShown = true;
    const std::vector<uint8_t> withLog = shown();
    EXPECT_NE(withLog, ownFrame);
    // Above the status lines only: the title and one event.
    EXPECT_FALSE(differOutsideRows(withLog, ownFrame, 36, 36 + 4 + 2 * 10));

    overlays.logShown = false;
    overlays.helpShown = true;
    const std::vector<uint8_t> withHelp = shown();
    EXPECT_NE(withHelp, ownFrame);
    EXPECT_NE(withHelp, withLog);

    EXPECT_EQ(frameCopy(), ownFrame);
    EXPECT_EQ(pickCopy(), pick);
    EXPECT_STREQ(textLine, "the game's own text");
    overlays.helpShown = false;
    EXPECT_EQ(composeOverlays(), frameBuffer);
}

TEST_F(OverlayTest, ARefusedWalkIsCrossedInTheShownFrameOnlyAndForHalfASecond) {
    game.viewX = 0;
    game.viewY = 0;
    game.viewLevel = 1;
    const auto crossPixels = [](const uint8_t* rgb) {
        int count = 0;
        for (int i = 0; i < screenWidth * screenHeight; ++i)
            count += rgb[i * 3] == 240 && rgb[i * 3 + 1] == 40 && rgb[i * 3 + 2] == 30;
        return count;
    };
    const auto rightClick = [&](int cellX, int cellY) {
        headlessSetPointer(cellX * 16 + 8, cellY * 16 + 8);
        runFrame({vkMouseRight});
    };
    struct Case {
        const char* what;
        uint32_t frame;
        int occupant;  // kind of a unit standing on the cell, 0 for none
        bool refused;
    };
    const Case cases[] = {
        {"in the first second", 10, 0, true},
        {"on a member's cell", 200, 1, true},
        {"a free cell in reach", 300, 0, false},
        {"a monster's cell, the attack's", 400, 120, false},
    };
    for (const Case& c : cases) {
        placeSelected(10, 10, 1);
        if (c.occupant) placeUnit(1, 12, 10, 1, c.occupant);
        game.frameCounter = c.frame;
        rightClick(12, 10);
        if (c.occupant) units[1].active = 0;
        EXPECT_EQ(crossPixels(frameBuffer), 0) << c.what;
        EXPECT_EQ(crossPixels(composeOverlays()) > 0, c.refused) << c.what;
        // Drawn over its cell's square and nowhere else.
        if (c.refused) {
            const uint8_t* shownNow = composeOverlays();
            for (int y = 0; y < screenHeight; ++y)
                for (int x = 0; x < screenWidth; ++x) {
                    const uint8_t* p = shownNow + (y * screenWidth + x) * 3;
                    if (p[0] == 240 && p[1] == 40 && p[2] == 30) {
                        EXPECT_TRUE(x >= 12 * 16 && x < 13 * 16 && y >= 10 * 16 && y < 11 * 16) << x << "," << y;
                    }
                }
        }
        game.frameCounter += refusalFrames;
        EXPECT_EQ(crossPixels(composeOverlays()), 0) << c.what << ": still shown after half a second";
    }
}

TEST_F(OverlayTest, TheKeysScreenIsLaidOverTheShownFrameOnly) {
    runFrame();
    const std::vector<uint8_t> ownFrame = frameCopy();
    const std::vector<int32_t> pick = pickCopy();
    std::strcpy(textLine, "the game's own text");
    setKeysScreenLines(gameKeys());
    keysScreen.open = true;
    keysScreen.keysShown.assign(gameKeyLineCount, "Keypad +");
    const std::vector<uint8_t> withKeys = shown();
    EXPECT_NE(withKeys, ownFrame);
    // Alone, whatever else is shown, and over nearly the whole frame.
    overlays.helpShown = overlays.logShown = true;
    EXPECT_EQ(shown(), withKeys);
    overlays.helpShown = overlays.logShown = false;
    EXPECT_FALSE(differOutsideRows(withKeys, ownFrame, 2, screenHeight - 3));
    keysScreen.waiting = true;
    EXPECT_NE(shown(), withKeys);
    EXPECT_EQ(frameCopy(), ownFrame);
    EXPECT_EQ(pickCopy(), pick);
    EXPECT_STREQ(textLine, "the game's own text");
    // Without overlays (tools, tests, recordings played back) nothing shows.
    overlays.enabled = false;
    EXPECT_EQ(composeOverlays(), frameBuffer);
    overlays.enabled = true;
    setKeysScreenLines({});
    EXPECT_EQ(composeOverlays(), frameBuffer);
}

TEST(KeysScreenLine, TellsEachStepInTheGamesWords) {
    struct Case {
        BindingOutcome said;
        bool waiting;
        const char* says;
    };
    const Case cases[] = {
        {{BindingOutcome::swapped, 'I', 'S', "S", "I"}, false, "S is now Inventory; Stairs, save took I."},
        {{BindingOutcome::taken, 'I', vkKeypadPlus, "=", "Keypad +"}, false,
         "= is now Inventory; Page, level + keeps Keypad +."},
        {{BindingOutcome::stranded, vkReturn, 'S', "S", ""}, false, "S is now Menu choice; Stairs, save has no key!"},
        {{BindingOutcome::usual, vkF1, 0, "", "F1"}, false, "Scale 1 is back on F1."},
        {{BindingOutcome::none, vkReturn, 0, "", ""}, false, "Menu choice kept as it was."},
        {{}, false, ""},
        {{}, true, "Press the new key for Inventory. Esc keeps it."},
    };
    for (const Case& c : cases) {
        KeysScreen screen;
        screen.lines = gameKeys();
        screen.selected = 9;
        screen.said = c.said;
        screen.waiting = c.waiting;
        EXPECT_EQ(keysScreenSays(screen), c.says);
    }
}

TEST(HelpPanel, EveryLineFitsItsColumnsAndTheFrame) {
    // Keys in the first ten of the large font's places (one more as a gap),
    // what they do in the rest of the 38 the panel holds.
    for (const HelpLine& line : helpLines) {
        EXPECT_LE(std::strlen(line.keys), 10u) << line.keys;
        EXPECT_LE(11 + std::strlen(line.does), 38u) << line.does;
    }
}

TEST(HelpPanel, NamesTheKeysScreenOnlyWhereOneOpens) {
    const std::vector<int> before = keysScreen.lines;
    keysScreen.lines.clear();  // the page
    EXPECT_STREQ(helpLineShown(helpLineCount - 1).keys, "F6-F8");
    EXPECT_STREQ(helpLineShown(helpLineCount - 1).does, "mute, sound down, up");
    setKeysScreenLines(gameKeys());  // the window
    EXPECT_STREQ(helpLineShown(helpLineCount - 1).keys, "F6-F8  F9");
    EXPECT_EQ(&helpLineShown(0), &helpLines[0]);
    keysScreen.lines = before;
}

TEST(HelpPanel, ShowsTheKeysThePlayerBound) {
    const HelpLine& inventory = helpLines[5];
    const HelpLine& save = helpLines[13];
    ASSERT_STREQ(inventory.keys, "I");
    ASSERT_STREQ(save.keys, "Ctrl S/L n");
    EXPECT_EQ(helpKeysInForce(save), "Ctrl S/L n");
    setBoundKeyLabel('I', "Tab");
    setBoundKeyLabel('S', "Left Shift");
    EXPECT_EQ(helpKeysInForce(inventory), "Tab");
    // The line's other keys keep their names, and none is cut off, even past the column.
    EXPECT_EQ(helpKeysInForce(save), "Ctrl LShift L");
    setBoundKeyLabel(vkReturn, "K");
    EXPECT_EQ(helpKeysInForce(helpLines[0]), "Escape Up Down K");
    setBoundKeyLabel(vkDown, "Keypad 2");
    EXPECT_EQ(helpKeysInForce(helpLines[12]), "Left Right Up Kp2");
    for (int key : {int('I'), int('S'), int(vkReturn), int(vkDown)}) setBoundKeyLabel(key, "");
    EXPECT_EQ(helpKeysInForce(inventory), "I");
}

TEST(RunTool, ShotsShowTheGamesOwnFrameUnlessAskedForOverlays) {
    const std::filesystem::path scratch = freshScratchDirectory("orv-overlays");
    const auto at = [&](const char* name) { return (scratch / name).string(); };
    {
        std::ofstream script(at("plain.txt"));
        script << "3 down Return\n4 up Return\n";
    }
    {
        std::ofstream script(at("keys.txt"));
        script << "3 down Return\n4 up Return\n10 down H Tab\n12 up H Tab\n";
    }
    const auto shot = [&](const std::string& script, const std::string& extra, const char* image) {
        const ToolRun run = runTool("run --frames 20 --clock 7 --input " + at(script.c_str()) + " --shot 18:" +
                                        at(image) + extra, scratch);
        EXPECT_EQ(run.status, 0) << run.err;
        return fileBytes(at(image));
    };
    const std::vector<uint8_t> plain = shot("plain.txt", "", "a.bmp");
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(shot("keys.txt", "", "b.bmp"), plain);
    EXPECT_EQ(shot("plain.txt", " --overlays", "c.bmp"), plain);
    EXPECT_NE(shot("keys.txt", " --overlays", "d.bmp"), plain);
    std::filesystem::remove_all(scratch);
}
