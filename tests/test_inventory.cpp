// The inventory panel: opening it, taking, putting down, wearing, pages.
#include "base/frame_buffers.h"
#include "render/pick_ids.h"
#include "test_inventory_fixture.h"

TEST_F(Inventory, KeyITogglesThePanelAndMovesItsAnchorToThePointer) {
    headlessSetPointer(120, 150);
    runFrame({'I'});
    EXPECT_EQ(game.inventoryOpen, 1);
    EXPECT_EQ(settings.inventoryX, 120);
    EXPECT_EQ(settings.inventoryY, 150);
    EXPECT_EQ(pauses(), std::vector<int>{400});
    for (int k = 0; k < 9; ++k) {
        const int x = 120 + 16 * (k % 3), y = 150 + 16 * (k / 3);
        // The slot answers the pointer on rows y+1..y+16, all 16 columns.
        EXPECT_EQ(pickIdAt(x, y + 1), 30001 + k) << k;
        EXPECT_EQ(pickIdAt(x + 15, y + 16), 30001 + k) << k;
    }
    EXPECT_GT(whitePixels(120, 197, 260, 213), 0);  // the page line at ay + 54

    // The panel stays open on the following frames, wherever the pointer goes.
    hover(10, 10);
    EXPECT_EQ(pickIdAt(128, 158), 30001);

    headlessClearEvents();
    headlessSetPointer(30, 40);
    runFrame({'I'});
    EXPECT_EQ(game.inventoryOpen, 0);
    EXPECT_EQ(settings.inventoryX, 30);
    EXPECT_EQ(settings.inventoryY, 40);
    EXPECT_EQ(pauses(), std::vector<int>{400});
    EXPECT_EQ(pickIdAt(128, 158), 0);
    EXPECT_EQ(pickIdAt(38, 48), 0);
}

TEST_F(Inventory, OpenedWithThePointerOffTheWindowItLiesOutOfReach) {
    // Just outside, and at the ends of the int range a script or a recording
    // can reach, next to a castle so that both panels are laid out.
    standByCastle();
    const int32_t places[][2] = {{-pointerFarOutside, -pointerFarOutside},
                                 {INT32_MAX, INT32_MAX},
                                 {INT32_MIN, INT32_MIN},
                                 {INT32_MAX, INT32_MIN},
                                 {anchorX, INT32_MAX},
                                 {INT32_MIN, anchorY}};
    for (const auto& place : places) {
        SCOPED_TRACE(std::to_string(place[0]) + ", " + std::to_string(place[1]));
        game.inventoryOpen = 0;
        headlessPointerOutside();
        runFrame();
        const std::vector<uint8_t> closed = frameCopy();
        headlessSetPointer(place[0], place[1]);
        runFrame({'I'});
        EXPECT_EQ(game.inventoryOpen, 1);
        EXPECT_EQ(settings.inventoryX, place[0]);
        EXPECT_EQ(settings.inventoryY, place[1]);
        // Nothing of it in the frame, nothing of it to click.
        headlessPointerOutside();
        runFrame();
        EXPECT_TRUE(std::equal(closed.begin(), closed.end(), frameBuffer));
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                const int32_t id = pickIdAt(x, y);
                ASSERT_FALSE(id >= inventoryPickBase && id < merchantPickBase + 9) << x << "," << y;
            }
    }
}

TEST_F(Inventory, MerchantStocksTheArmourAndWeaponsOfTheCastleLevel) {
    struct Stock {
        int level;
        int armourBase;
        int weapons[5];
    };
    const Stock table[] = {
        {1, 8100, {6111, 6112, 6113, 6200, 6316}}, {2, 8130, {6114, 6115, 6116, 6201, 6317}},
        {3, 8170, {6117, 6118, 6119, 6201, 6317}}, {4, 8200, {6120, 6121, 6122, 6201, 6317}},
        {5, 8220, {6123, 6124, 6202, 0, 0}},       {6, 8250, {6125, 6126, 0, 0, 0}},
        {7, 8280, {6127, 6203, 0, 0, 0}},          {8, 8320, {6128, 6129, 0, 0, 0}},
    };
    open();
    for (const Stock& stock : table) {
        std::memset(structures, 0, sizeof(Structure) * structureCapacity);
        // The second castle of the level writes the same rows again.
        placeCastle(7, stock.level, 30, 30);
        placeCastle(2, stock.level, 50, 50);
        placeSelected(1, 1, stock.level);
        copyItem(merchantStock + 59, 6110);  // a leftover beyond the stock
        runFrame();
        for (int piece = 0; piece < 14; ++piece)
            EXPECT_EQ(items[merchantStock + piece].templateId, stock.armourBase + piece)
                << "level " << stock.level << " row " << merchantStock + piece;
        for (int w = 0; w < 5; ++w) {
            const Item& sold = items[merchantStock + 14 + w];
            EXPECT_EQ(sold.templateId, stock.weapons[w]) << "level " << stock.level << " weapon " << w;
            EXPECT_EQ(sold.picture != 0, stock.weapons[w] != 0);
            if (stock.weapons[w] != 0) {
                EXPECT_EQ(sold.weaponValue, items[stock.weapons[w]].weaponBase);
            }
        }
        for (int r = merchantStock + 19; r < merchantStock + 60; ++r)
            EXPECT_EQ(items[r].picture, 0) << "level " << stock.level << " row " << r;
    }
}

TEST_F(Inventory, LeftClickTakesAndPutsDownButNeverSwaps) {
    give(0, 6114, true);
    give(1, 8321);
    open();

    // Taking a worn item up leaves it unworn in the hand.
    click(vkMouseLeft, slotMidX(0), inventoryMidY(0));
    EXPECT_EQ(game.handFull, 1);
    EXPECT_EQ(items[handSlot].templateId, 6114);
    EXPECT_EQ(items[handSlot].equipped, 0);
    EXPECT_EQ(items[row(0)].picture, 0);
    EXPECT_EQ(pauses(), std::vector<int>{350});

    // An occupied slot takes nothing while the hand is full.
    headlessClearEvents();
    click(vkMouseLeft, slotMidX(1), inventoryMidY(1));
    EXPECT_EQ(game.handFull, 1);
    EXPECT_EQ(items[handSlot].templateId, 6114);
    EXPECT_EQ(items[row(1)].templateId, 8321);
    EXPECT_EQ(pauses(), std::vector<int>{350});

    // Put down in an empty slot, still not worn.
    click(vkMouseLeft, slotMidX(8), inventoryMidY(8));
    EXPECT_EQ(game.handFull, 0);
    EXPECT_EQ(items[handSlot].picture, 0);
    EXPECT_EQ(items[row(8)].templateId, 6114);
    EXPECT_EQ(items[row(8)].equipped, 0);

    // An empty slot with an empty hand: nothing but the pause.
    headlessClearEvents();
    click(vkMouseLeft, slotMidX(0), inventoryMidY(0));
    EXPECT_EQ(game.handFull, 0);
    EXPECT_EQ(items[row(0)].picture, 0);
    EXPECT_EQ(pauses(), std::vector<int>{350});

    // The pointer off the window reads nothing.
    headlessClearEvents();
    headlessPointerOutside();
    runFrame({vkMouseLeft});
    EXPECT_EQ(game.handFull, 0);
    EXPECT_TRUE(pauses().empty());
}

TEST_F(Inventory, ACarriedItemCanBeGivenToAnotherMember) {
    give(0, 6316);
    open();
    click(vkMouseLeft, slotMidX(0), inventoryMidY(0));
    // The hand keeps its item while the panel is closed and the selection changes.
    runFrame({'I'});
    game.selectedUnit = 4;
    headlessSetPointer(anchorX, anchorY);
    runFrame({'I'});
    click(vkMouseLeft, slotMidX(2), inventoryMidY(2));
    EXPECT_EQ(items[inventorySlot(4, 2)].templateId, 6316);
    EXPECT_EQ(items[inventorySlot(0, 0)].picture, 0);
    EXPECT_EQ(game.handFull, 0);
}

TEST_F(Inventory, OneWornItemOfEachTypeAmongTheReachableSlots) {
    give(0, 6114, true);  // main weapon, worn
    give(1, 6115);        // main weapon
    give(2, 6110);        // second weapon
    give(50, 6112, true); // a main weapon beyond the reachable slots does not count
    open();

    headlessClearEvents();
    click(vkMouseRight, slotMidX(1), inventoryMidY(1));
    EXPECT_EQ(items[row(1)].equipped, 0);
    EXPECT_EQ(pauses(), std::vector<int>{380});

    click(vkMouseRight, slotMidX(2), inventoryMidY(2));
    EXPECT_EQ(items[row(2)].equipped, 1);

    click(vkMouseRight, slotMidX(0), inventoryMidY(0));
    EXPECT_EQ(items[row(0)].equipped, 0);
    click(vkMouseRight, slotMidX(1), inventoryMidY(1));
    EXPECT_EQ(items[row(1)].equipped, 1);

    // A worn piece on another page blocks its type here.
    give(20, 8102, true);
    give(3, 8132);
    click(vkMouseRight, slotMidX(3), inventoryMidY(3));
    EXPECT_EQ(items[row(3)].equipped, 0);

    // Nothing is worn while the hand is full.
    game.handFull = 1;
    copyItem(handSlot, 6111);
    headlessClearEvents();
    click(vkMouseRight, slotMidX(1), inventoryMidY(1));
    EXPECT_EQ(items[row(1)].equipped, 1);
    EXPECT_EQ(pauses(), std::vector<int>{380});
}

TEST_F(Inventory, WornItemsCarryAnEMark) {
    give(0, 6114, true);
    give(1, 6114);
    open();
    // The mark's ink lies in columns x+1..x+3, rows y..y+8 of its slot.
    const int worn = whitePixels(anchorX + 1, anchorY, anchorX + 3, anchorY + 8);
    const int unworn = whitePixels(anchorX + 17, anchorY, anchorX + 19, anchorY + 8);
    EXPECT_GT(worn, unworn);
}

TEST_F(Inventory, TooltipShowsNamePriceAndValuesBesideThePointer) {
    struct Case {
        int templateId;
        const char* nameLine;
        const char* valueLine;
    };
    const Case cases[] = {
        {6114, "Long Sword 430 GP", "W4.00 A0.00"},
        {6113, "Gauche 400 GP", "W3.00 A0.20"},
        {8321, "Magic Helmet 600 GP", "W0.00 A0.90"},
    };
    open();
    const int x = slotMidX(4), y = inventoryMidY(4);
    for (const Case& c : cases) {
        give(4, c.templateId);
        hover(x, y);
        const std::vector<uint8_t> shown = frameCopy();
        // The same frame without the pointer over a slot, with the texts drawn by hand.
        hover(10, 10);
        formatText("%s", c.nameLine);
        drawText(x, y + 10, 255, 255, 255);
        formatText("%s", c.valueLine);
        drawText(x + 10, y + 3, 255, 255, 255);
        EXPECT_TRUE(frameCopy() == shown) << c.nameLine;
    }
    // An empty slot shows no tooltip.
    copyItem(row(4), emptyItem);
    hover(x, y);
    const std::vector<uint8_t> shown = frameCopy();
    hover(10, 10);
    EXPECT_TRUE(frameCopy() == shown);
}

TEST_F(Inventory, PagesStopAtTheEndsAndStillPause) {
    struct Case {
        int key;
        int* page;
        int from;
        int to;
    };
    const Case cases[] = {
        {vkKeypadPlus, &game.inventoryPage, 0, 1},   {vkKeypadPlus, &game.inventoryPage, 4, 4},
        {vkKeypadMinus, &game.inventoryPage, 3, 2},  {vkKeypadMinus, &game.inventoryPage, 0, 0},
        {vkKeypadMultiply, &game.merchantPage, 2, 3}, {vkKeypadMultiply, &game.merchantPage, 4, 4},
        {vkKeypadDivide, &game.merchantPage, 1, 0},  {vkKeypadDivide, &game.merchantPage, 0, 0},
    };
    open();
    const int viewLevelBefore = game.viewLevel;
    for (const Case& c : cases) {
        *c.page = c.from;
        headlessClearEvents();
        headlessSetKey(c.key, true);
        runFrame();
        handleViewAndFileKeys();
        headlessSetKey(c.key, false);
        EXPECT_EQ(*c.page, c.to) << c.key << " from " << c.from;
        EXPECT_EQ(pauses(), std::vector<int>{250}) << c.key << " from " << c.from;
    }
    EXPECT_EQ(game.viewLevel, viewLevelBefore);

    // Page 5 shows slots 36..44.
    game.inventoryPage = 4;
    give(36, 6316);
    give(44, 6317);
    runFrame();
    click(vkMouseLeft, slotMidX(8), inventoryMidY(8));
    EXPECT_EQ(items[handSlot].templateId, 6317);
    EXPECT_EQ(items[row(44)].picture, 0);

    // With the panel closed the keypad leaves the pages alone and shows another level.
    runFrame({'I'});
    game.inventoryPage = 2;
    game.viewLevel = 3;
    headlessSetKey(vkKeypadPlus, true);
    runFrame();
    handleViewAndFileKeys();
    headlessSetKey(vkKeypadPlus, false);
    EXPECT_EQ(game.inventoryPage, 2);
    EXPECT_EQ(game.viewLevel, 4);
}

TEST_F(Inventory, SlotsBeyondTheFifthPageNeverChange) {
    for (int s = 45; s < 60; ++s) give(s, s % 2 ? 6114 : 8101, s % 3 == 0);
    give(40, 6115);
    const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(&items[row(45)]),
                                      reinterpret_cast<uint8_t*>(&items[row(60)]));
    open();
    for (int page = 0; page < 6; ++page) {
        for (int k = 0; k < 9; ++k) {
            click(vkMouseRight, slotMidX(k), inventoryMidY(k));
            click(vkMouseLeft, slotMidX(k), inventoryMidY(k));
            click(vkMouseLeft, slotMidX(k), inventoryMidY(k));
        }
        runFrame({vkKeypadPlus});
    }
    EXPECT_EQ(game.inventoryPage, 4);
    const std::vector<uint8_t> after(reinterpret_cast<uint8_t*>(&items[row(45)]),
                                     reinterpret_cast<uint8_t*>(&items[row(60)]));
    EXPECT_TRUE(after == before);
}
