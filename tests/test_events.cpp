// What the game writes into its event log, and when: deaths and returns,
// kills, gold and loot from furniture, levels, castles and the merchant.
// Writing the log must leave the world and the shared buffers alone.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/event_log.h"
#include "core/blocks.h"
#include "rules/catalogue.h"
#include "rules/combat.h"
#include "rules/event_words.h"
#include "rules/items.h"
#include "rules/names.h"
#include "test_combat_support.h"
#include "test_commands_support.h"
#include "test_inventory_fixture.h"

namespace {
class Events : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        clearEventLog();
    }
    // The lines written since the last clear, oldest first.
    static std::vector<std::string> events() {
        std::vector<std::string> lines;
        const int kept = eventCount() < eventLogLines ? eventCount() : eventLogLines;
        for (int back = kept - 1; back >= 0; --back) lines.emplace_back(eventLine(back));
        return lines;
    }
    static bool has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }
    // A member called "Bab".
    static Unit& named(int i, int x, int y, int level = 1) {
        Unit& u = partyMember(i, x, y, level);
        u.nameFirst = 12;
        u.nameMiddle = 0;
        u.nameLast = 2;
        return u;
    }
};
}  // namespace

TEST_F(Events, AMembersDeathIsLoggedWithItsReturnAMonstersIsNot) {
    Unit& member = named(0, 10, 10);
    member.restLevel = 0;
    member.hp = -1.0f;
    handleDeath(0);
    monster(200, 12, 12).hp = -1.0f;
    handleDeath(200);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0], "Bab died; back on D0 with 6 HP");
}

TEST_F(Events, KillsByThePartyAreLoggedWithTheirReward) {
    named(0, 10, 10);
    monster(200, 11, 10);
    const float goldBefore = units[0].gold;
    rewardKiller(0, 200);
    rewardKiller(200, 0);  // a monster's kill is not the party's news
    ASSERT_EQ(events().size(), 1u);
    char expected[128];
    std::snprintf(expected, sizeof(expected), "%s slain by Bab: 6 XP, %.0f gold", unitKindName(110),
                  static_cast<double>(units[0].gold - goldBefore));
    EXPECT_EQ(events()[0], expected);
}

TEST_F(Events, FurnitureLogsTheGoldItPaidAfterTheLootAndAnyDeath) {
    named(0, 10, 10, 2);
    for (int s = 0; s < 60; ++s) copyItem(inventorySlot(0, s), emptyItem);
    terrain[cellIndex(2, 10, 10)] = codeChest;
    seedRandom(4);
    const float before = units[0].gold;
    ASSERT_EQ(useCell(10, 10, 2, 0), 1);
    std::vector<std::string> lines = events();
    ASSERT_FALSE(lines.empty());
    char expected[128];
    std::snprintf(expected, sizeof(expected), "Bab found %.0f gold at the chest",
                  static_cast<double>(units[0].gold - before));
    EXPECT_EQ(lines.back(), expected);
    // Two draws on level 2; each found item is named with its price.
    int found = 0;
    for (int s = 0; s < usableSlots; ++s) {
        const int r = inventorySlot(0, s);
        if (items[r].picture == 0) continue;
        ++found;
        const std::string line = std::string("Bab found ") + itemName(r) + " (" + std::to_string(items[r].price) + " GP)";
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    EXPECT_GT(found, 0);
    EXPECT_EQ(static_cast<int>(lines.size()), found + 1);

    // A full pack: the loot is lost and said so; the gold still comes.
    clearEventLog();
    for (int s = 0; s < 60; ++s) copyItem(inventorySlot(0, s), 6110);
    terrain[cellIndex(2, 10, 10)] = codeChest;
    useCell(10, 10, 2, 0);
    lines = events();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "Bab found loot but has no room for it");
    EXPECT_TRUE(has(lines.back(), "gold at the chest"));

    // A coffin that kills: the death first, then what it paid at the rest cell,
    // not the purse's change (the death took a tenth of it).
    clearEventLog();
    units[0].hp = 0.0f;  // any hurt fells it
    units[0].gold = 500.0f;
    terrain[cellIndex(2, 10, 10)] = codeCoffin;
    useCell(10, 10, 2, 0);
    lines = events();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(has(lines[0], "Bab died")) << lines[0];
    const float paid = units[0].gold - 450.0f;
    std::snprintf(expected, sizeof(expected), "Bab found %.0f gold at the coffin", static_cast<double>(paid));
    EXPECT_EQ(lines[1], expected);
}

TEST_F(Events, LoggingLeavesTheNameBufferAndTheDrawsAlone) {
    named(0, 10, 10);
    std::strcpy(nameBuffer, "kept");
    EXPECT_STREQ(unitCalled(0), "Bab");
    EXPECT_STREQ(nameBuffer, "kept");
    // Two names in one line do not overwrite each other.
    named(1, 11, 10).nameFirst = 0;
    const char* first = unitCalled(0);
    const char* second = unitCalled(1);
    EXPECT_STREQ(first, "Bab");
    EXPECT_STREQ(second, "Aab");
    EXPECT_STREQ(nameBuffer, "kept");

    // The same kill with and without a log line in between draws the same.
    seedRandom(9);
    monster(200, 11, 10);
    rewardKiller(0, 200);
    const int32_t afterLogged = nextRandom();
    seedRandom(9);
    monster(200, 11, 10);
    rewardKiller(200, 0);
    EXPECT_EQ(nextRandom(), afterLogged);
}

TEST_F(Events, ARisenLevelIsLoggedForTheFirstTenRowsOnly) {
    named(0, 10, 10).xp = 40;
    monster(200, 12, 12).xp = 40;
    advanceLevels();
    ASSERT_EQ(events().size(), 1u);
    const float hpGain = units[0].maxHp - 12.0f;
    const float spGain = units[0].maxSp - 10.0f;
    char expected[128];
    std::snprintf(expected, sizeof(expected), "Bab rose to level 1 (+%.0f HP, +%.0f SP)", static_cast<double>(hpGain),
                  static_cast<double>(spGain));
    EXPECT_EQ(events()[0], expected);
}

namespace {
class CastleEvents : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        units[0].nameFirst = 12;
        units[0].nameLast = 2;
        units[0].gold = 1000;
        clearEventLog();
    }
    // Ctrl+B, then a left click with the castle's upper-left cell at (x, y).
    static std::string placeAt(int x, int y) {
        headlessSetPointer((x - game.viewX) * 16 + 3, (y - game.viewY) * 16 + 12);
        runFrame({vkControl, 'B'});
        runFrame({vkMouseLeft});
        return eventCount() == 0 ? "" : eventLine(0);
    }
};

class MerchantEvents : public Inventory {
protected:
    void SetUp() override {
        Inventory::SetUp();
        units[0].kind = 1;
        units[0].nameFirst = 12;
        units[0].nameLast = 2;
        standByCastle();
        open();
        clearEventLog();
    }
    std::string buyFromSlot0() {
        click(vkMouseLeft, slotMidX(0), merchantMidY(0));
        return eventCount() == 0 ? "" : eventLine(0);
    }
};
}  // namespace

TEST_F(CastleEvents, ABuiltCastleOrTheReasonItWasRefusedIsLogged) {
    struct Case {
        const char* what;
        float gold;
        int x, y;
        int shownLevel;
        bool wallUnder;
        const char* line;
    };
    const Case cases[] = {
        {"built", 1000.0f, 28, 31, floorLevel, false, "Castle built on D3 for 450 gold"},
        {"purse", 449.5f, 28, 31, floorLevel, false, "No castle built: it costs 450 gold, Bab has 449.50"},
        {"reach", 1000.0f, 20, 30, floorLevel, false, "No castle built: 10 steps or more from Bab"},
        {"ground", 1000.0f, 28, 31, floorLevel, true, "No castle built: the ground under the frame is not open"},
        {"view", 1000.0f, 28, 31, floorLevel + 1, false, "No castle built: Bab is not on the level shown"},
    };
    for (const Case& c : cases) {
        std::memset(structures, 0, sizeof(Structure) * structureCapacity);
        fillFloor(floorLevel);
        if (c.wallUnder) terrain[cellIndex(floorLevel, c.x + 1, c.y - 1)] = codeWall;
        units[0].gold = c.gold;
        game.viewLevel = c.shownLevel;
        clearEventLog();
        EXPECT_EQ(placeAt(c.x, c.y), c.line) << c.what;
        EXPECT_EQ(eventCount(), 1) << c.what;
    }
    // Every structure slot taken.
    for (int s = 0; s < structureCapacity; ++s) structures[s].inUse = 1;
    game.viewLevel = floorLevel;
    EXPECT_EQ(placeAt(28, 31), "No castle built: no room for another structure");
}

TEST_F(MerchantEvents, PurchasesAndSalesAreLoggedAndARefusalSaysWhy) {
    const std::string item = itemName(merchantStock);
    const std::string price = std::to_string(items[merchantStock].price);
    ASSERT_FALSE(item.empty());
    units[0].gold = 0.25f;
    EXPECT_EQ(buyFromSlot0(), "Not bought: " + item + " costs " + price + " GP, Bab has 0.25");
    units[0].gold = 5000.0f;
    EXPECT_EQ(buyFromSlot0(), "Bought " + item + " for " + price + " GP");
    EXPECT_EQ(buyFromSlot0(), "Sold " + item + " for " + price + " GP");
    // An item in the hand row that the hand does not count as carried.
    copyItem(handSlot, 6110);
    EXPECT_EQ(buyFromSlot0(), std::string("Not bought: the hand already holds ") + itemName(handSlot));
    // An empty merchant slot is no purchase at all.
    clearEventLog();
    game.merchantPage = 4;
    EXPECT_EQ(buyFromSlot0(), "");
    EXPECT_EQ(units[0].gold, 5000.0f);
}
