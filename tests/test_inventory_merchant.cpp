// The merchant beside a castle: when it shows, buying and selling.
#include "test_inventory_fixture.h"

TEST_F(Inventory, NoStockWithoutACastleOfTheUnitsOwnDungeonLevel) {
    // The panel follows nearness to the first castle of the level alone, so
    // beside a surface castle it opens empty: nothing to buy, loot still sells.
    struct Case {
        const char* what;
        int castleLevel;
        int unitLevel;
        int disabled;
        bool panel;
    };
    const Case cases[] = {
        {"surface", 0, 0, 0, true},
        {"deepest level", 9, 9, 0, true},
        {"disabled castle", 3, 3, 1, true},
        {"castle elsewhere", 3, 4, 0, false},
        {"no castle", -1, 3, 0, false},
    };
    open();
    for (const Case& c : cases) {
        std::memset(structures, 0, sizeof(Structure) * structureCapacity);
        if (c.castleLevel >= 0) placeCastle(0, c.castleLevel, 10, 10, c.disabled);
        placeSelected(11, 11, c.unitLevel);
        copyItem(merchantStock + 3, 6316);
        runFrame();
        EXPECT_TRUE(stockEmpty()) << c.what;
        EXPECT_EQ(merchantShown(), c.panel) << c.what;
    }

    std::memset(structures, 0, sizeof(Structure) * structureCapacity);
    placeCastle(0, 0, 10, 10);
    placeSelected(11, 11, 0);
    units[0].gold = 1000;
    click(vkMouseLeft, slotMidX(0), merchantMidY(0));
    EXPECT_EQ(game.handFull, 0);
    EXPECT_EQ(units[0].gold, 1000);
    give(0, 6316);
    click(vkMouseLeft, slotMidX(0), inventoryMidY(0));
    click(vkMouseLeft, slotMidX(0), merchantMidY(0));
    EXPECT_EQ(game.handFull, 0);
    EXPECT_EQ(units[0].gold, 1180);
}

TEST_F(Inventory, MerchantTradesOnlyWithinSevenStepsOfTheCastle) {
    placeCastle(0, castleLevel, 20, 20);
    placeSelected(24, 24, castleLevel);  // eight steps
    units[0].gold = 100000;
    open();
    EXPECT_EQ(items[merchantStock].templateId, 8170);
    EXPECT_FALSE(merchantShown());
    click(vkMouseLeft, slotMidX(0), merchantMidY(0));
    EXPECT_EQ(game.handFull, 0);
    EXPECT_EQ(units[0].gold, 100000);
    EXPECT_TRUE(pauses().empty());

    units[0].x = 23;  // seven steps
    runFrame();
    EXPECT_TRUE(merchantShown());
    EXPECT_GT(whitePixels(anchorX, 101, anchorX + 140, 112), 0);  // the page line at ay - 10
    click(vkMouseLeft, slotMidX(0), merchantMidY(0));
    EXPECT_EQ(game.handFull, 1);
    EXPECT_EQ(items[handSlot].templateId, 8170);
    EXPECT_EQ(units[0].gold, 100000 - 120);
}

TEST_F(Inventory, BuyingNeedsTheFullPriceAndSellingPaysItBack) {
    standByCastle();
    open();
    const int x = slotMidX(5), y = merchantMidY(5);  // row 9005: "Studded Leather Torso", 120 GP
    ASSERT_EQ(items[merchantStock + 5].price, 120);

    units[game.selectedUnit].gold = 119.5f;
    click(vkMouseLeft, x, y);
    EXPECT_EQ(game.handFull, 0);
    EXPECT_EQ(units[game.selectedUnit].gold, 119.5f);
    EXPECT_EQ(pauses(), std::vector<int>{380});

    headlessClearEvents();
    units[game.selectedUnit].gold = 120;
    click(vkMouseLeft, x, y);
    EXPECT_EQ(game.handFull, 1);
    EXPECT_EQ(units[game.selectedUnit].gold, 0);
    EXPECT_EQ(items[handSlot].templateId, 8175);
    EXPECT_EQ(items[merchantStock + 5].templateId, 8175);  // the merchant never runs out
    EXPECT_EQ(pauses(), std::vector<int>{380});

    // Sold back onto a slot that shows another item: the full price returns,
    // and the slot's item stays with the merchant.
    headlessClearEvents();
    click(vkMouseLeft, slotMidX(0), merchantMidY(0));
    EXPECT_EQ(game.handFull, 0);
    EXPECT_EQ(items[handSlot].picture, 0);
    EXPECT_EQ(units[game.selectedUnit].gold, 120);
    EXPECT_EQ(items[merchantStock].templateId, 8170);
    EXPECT_EQ(pauses(), std::vector<int>{390});

    // Found loot sells too, also on an empty merchant slot.
    give(0, 6129);
    click(vkMouseLeft, slotMidX(0), inventoryMidY(0));
    click(vkMouseLeft, slotMidX(8), merchantMidY(8));
    EXPECT_EQ(game.handFull, 0);
    EXPECT_EQ(units[game.selectedUnit].gold, 120 + 18600);
}

TEST_F(Inventory, MerchantTooltipAndPagesOfStock) {
    standByCastle();
    open();
    // Merchant page 2 begins at row 9009.
    runFrame({vkKeypadMultiply});
    EXPECT_EQ(game.merchantPage, 1);
    const int x = slotMidX(0), y = merchantMidY(0);
    hover(x, y);
    const std::vector<uint8_t> shown = frameCopy();
    hover(10, 10);
    formatText("Studded Leather Gloves 120 GP");
    drawText(x, y + 10, 255, 255, 255);
    formatText("W0.00 A0.30");
    drawText(x + 10, y + 3, 255, 255, 255);
    EXPECT_TRUE(frameCopy() == shown);

    units[game.selectedUnit].gold = 5000;
    click(vkMouseLeft, slotMidX(5), merchantMidY(5));  // row 9014, the first weapon
    EXPECT_EQ(items[handSlot].templateId, 6117);
    EXPECT_EQ(units[game.selectedUnit].gold, 4000);
}
