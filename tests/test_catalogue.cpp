/*
 * Checks the item table after the world is set up, and the loot drawn from it. Template rows sit
 * at the index equal to their own id; usable items are copies in other rows that point back
 * through templateId, which is also how a name is found. The first tests compare single rows and
 * then scan the whole table for stray bytes. The loot tests replay the random generator from the
 * same seed and compare both the items given and the final generator state, so a change in the
 * number of draws fails them.
 */
#include <cstring>
#include <set>
#include <string>

#include "base/random.h"
#include "rules/catalogue.h"
#include "rules/items.h"
#include "test_support.h"

using Catalogue = WorldTest;

namespace {
// 20 weapons from 6110, 4 from 6200, the three single ids and 8 armour groups of 14 pieces give 20
// + 4 + 3 + 112 = 139 ids, the size checked before the scan.
std::set<int> catalogueIds() {
    std::set<int> ids;
    for (int id = 6110; id <= 6129; ++id) ids.insert(id);
    for (int id = 6200; id <= 6203; ++id) ids.insert(id);
    ids.insert(6316);
    ids.insert(6317);
    ids.insert(7000);
    for (int base : {8100, 8130, 8170, 8200, 8220, 8250, 8280, 8320})
        for (int p = 0; p < 14; ++p) ids.insert(base + p);
    return ids;
}

// Offsets a template may set: picture, templateId, flags..byte 25, armourValue, price.
bool isTemplateField(int offset) {
    // These are byte offsets within Item, so moving or resizing a field there means changing the
    // ranges here as well.
    return (offset >= 2 && offset <= 7) || (offset >= 16 && offset <= 25) ||
           (offset >= 36 && offset <= 39) || offset == 72 || offset == 73;
}

bool rowIsZero(int item) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&items[item]);
    // Goes byte by byte, so a stray value is found in a field that no test names.
    for (size_t i = 0; i < sizeof(Item); ++i)
        if (bytes[i]) return false;
    return true;
}
}  // namespace

TEST_F(Catalogue, ArmourExamplesAndTheBag) {
    // An armour id is its group's base plus a piece number from 0 to 13: 8253 is piece 3 of the
    // group at 8250. Piece 1 is the headgear in the groups checked below, and piece 13 the boots
    // in 8183.
    const Item& georget = items[8253];
    EXPECT_STREQ(itemName(8253), "Plate Georget");
    EXPECT_EQ(georget.templateId, 8253);
    EXPECT_EQ(georget.itemType, 13);
    EXPECT_EQ(georget.picture, 744);
    EXPECT_EQ(georget.armourValue, 0.6f);
    EXPECT_EQ(georget.price, 280);
    EXPECT_EQ(georget.weaponBase, 0);
    for (uint8_t flag : georget.flags) EXPECT_EQ(flag, 1);

    EXPECT_STREQ(itemName(8321), "Magic Helmet");
    EXPECT_STREQ(itemName(8281), "Full Plate Helmet");
    EXPECT_STREQ(itemName(8251), "Plate Helmet");
    EXPECT_STREQ(itemName(8221), "Scale Hat");
    EXPECT_STREQ(itemName(8183), "Studded Leather Boots");
    EXPECT_EQ(items[8183].itemType, 23);
    EXPECT_EQ(items[8100].armourValue, 0.1f);
    EXPECT_EQ(items[8333].price, 600);

    const Item& bag = items[7000];
    EXPECT_STREQ(itemName(7000), "Bag");
    EXPECT_EQ(bag.picture, 3000);
    EXPECT_EQ(bag.price, 30);
    EXPECT_EQ(bag.itemType, 0);
    EXPECT_EQ(bag.reserved23, 0);
}

TEST_F(Catalogue, WeaponRowsCarryTheirValues) {
    const Item& gauche = items[6113];
    EXPECT_STREQ(itemName(6113), "Gauche");
    EXPECT_EQ(gauche.picture, 603);
    EXPECT_EQ(gauche.itemType, 2);
    EXPECT_EQ(gauche.weaponBase, 3);
    EXPECT_EQ(gauche.reserved25, 1);
    EXPECT_EQ(gauche.armourValue, 0.2f);
    EXPECT_EQ(gauche.price, 400);
    EXPECT_EQ(gauche.reserved23, 1);
    const uint8_t gaucheFlags[5] = {0, 1, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(gauche.flags, gaucheFlags, 5));
    EXPECT_EQ(gauche.weaponValue, 0.0f);  // only copies get a W value

    EXPECT_STREQ(itemName(6129), "Two Bladed Sword Ameliorated");
    EXPECT_EQ(items[6129].price, 18600);
    EXPECT_EQ(items[6129].armourValue, 3.0f);
    EXPECT_STREQ(itemName(6317), "Axe");
    EXPECT_EQ(items[6317].picture, 651);
}

TEST_F(Catalogue, OnlyCatalogueAndStartingRowsHoldAnything) {
    const std::set<int> ids = catalogueIds();
    ASSERT_EQ(ids.size(), 139u);
    // These rows hold copies with a weapon value, so they are neither pure templates nor empty.
    // The scan passes over them and StartingCopies checks them.
    const std::set<int> starting = {9000, 9001, 9002, 9003, inventorySlot(0, 0)};
    for (int item = 0; item < itemCapacity; ++item) {
        if (ids.count(item)) {
            EXPECT_EQ(items[item].templateId, item);
            EXPECT_NE(items[item].picture, 0) << item;
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&items[item]);
            for (int offset = 0; offset < static_cast<int>(sizeof(Item)); ++offset)
                if (!isTemplateField(offset)) {
                    // An assertion that stops at the first bad byte, so a shifted layout does not
                    // flood the output with thousands of failures.
                    ASSERT_EQ(bytes[offset], 0) << item << " byte " << offset;
                }
        } else if (!starting.count(item)) {
            ASSERT_TRUE(rowIsZero(item)) << item;
        }
    }
}

TEST_F(Catalogue, StartingCopies) {
    const struct { int item, templateId; float weaponValue; } copies[] = {
        {inventorySlot(0, 0), 6110, 1.0f}, {9000, 6110, 1.0f}, {9001, 6111, 2.0f},
        {9002, 6200, 3.0f}, {9003, 6316, 2.0f},
    };
    for (const auto& copy : copies) {
        EXPECT_EQ(items[copy.item].templateId, copy.templateId);
        EXPECT_EQ(items[copy.item].picture, items[copy.templateId].picture);
        // The weapon value belongs to the copy: 9000 and the first inventory slot of unit 0 share
        // template 6110, whose own row holds 0 there.
        EXPECT_EQ(items[copy.item].weaponValue, copy.weaponValue);
        EXPECT_EQ(items[copy.item].equipped, 0);
    }
    EXPECT_STREQ(itemName(9002), "Maul");
}

TEST_F(Catalogue, UnknownIdsHaveNoName) {
    EXPECT_STREQ(itemName(emptyItem), "");
    EXPECT_STREQ(itemName(inventorySlot(5, 5)), "");
    // Row 20000 only carries the id to look up. 7001 is one past the bag, and 8114 is one past the
    // last piece of the group at 8100, 8113.
    items[20000].templateId = 7001;
    EXPECT_STREQ(itemName(20000), "");
    items[20000].templateId = 8114;
    EXPECT_STREQ(itemName(20000), "");
}

namespace {
// The loot table, written out independently of the game's code: 0 nothing,
// -m a random piece of material m, otherwise a template id.
int lootOutcome(int level, int k) {
    // Rows are levels 1, 2, 3 and 4 upward; columns are the draw k from 1 to 5. At level 2, k = 2
    // gives -2, a piece of material 2, and k = 3 gives template 6111. Level 9 uses the last row,
    // so k = 4 gives 6115.
    static const int table[4][5] = {
        {-1, -1, 6110, 0, 0}, {-1, -2, 6111, 0, 0}, {-2, -2, 6112, 0, 0}, {-3, -3, 6114, 6115, 0}};
    const int row = level >= 4 ? 3 : level - 1;
    return table[row][k - 1];
}
// Index 0 is a filler, so that a negated outcome can be used as the index directly.
const int materialBase[4] = {0, 8100, 8130, 8170};
}  // namespace

TEST_F(Catalogue, LootFollowsItsDrawsLevelByLevel) {
    const int unit = 40;
    for (int level = 1; level <= 9; ++level) {
        for (uint32_t seed = 0; seed < 40; ++seed) {
            // Empties the slots left filled by the previous seed, which would push the new loot
            // further back.
            for (int slot = 0; slot < 45; ++slot) copyItem(inventorySlot(unit, slot), emptyItem);
            copyItem(inventorySlot(unit, 0), 6202);  // loot goes after what is there
            seedRandom(seed);
            std::vector<int> expected;
            const int draws = level == 1 ? 1 : 2;
            for (int d = 0; d < draws; ++d) {
                const int outcome = lootOutcome(level, randomBelow(5) + 1);
                // The piece is drawn right after its outcome, before the next outcome. Drawing
                // both outcomes first would use the same numbers in another order and predict
                // other items.
                if (outcome < 0) expected.push_back(materialBase[-outcome] + randomBelow(14));
                if (outcome > 0) expected.push_back(outcome);
            }
            const uint32_t after = randomState;
            // Rewinds to the same seed, so giveLoot sees the numbers that the prediction used.
            seedRandom(seed);
            giveLoot(level, unit);
            EXPECT_EQ(randomState, after);
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_EQ(items[inventorySlot(unit, 1 + static_cast<int>(i))].templateId, expected[i])
                    << "level " << level << " seed " << seed;
            // The slot after the last expected item is still empty, so nothing extra was given.
            EXPECT_EQ(items[inventorySlot(unit, 1 + static_cast<int>(expected.size()))].picture, 0);
        }
    }
}

TEST_F(Catalogue, FullInventoryGetsNothingAndDrawsNoPiece) {
    const int unit = 8;
    for (int slot = 0; slot < 45; ++slot) copyItem(inventorySlot(unit, slot), 6202);
    // Levels outside 1 to 9 draw nothing. Within them only the outcome draws remain, one at level
    // 1 and two above, since a full inventory skips the draw for the piece.
    const struct { int level, draws; } cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 2}, {9, 2}, {10, 0}, {-1, 0}};
    for (const auto& c : cases) {
        seedRandom(1234);
        for (int d = 0; d < c.draws; ++d) nextRandom();
        const uint32_t expected = randomState;
        seedRandom(1234);
        giveLoot(c.level, unit);
        EXPECT_EQ(randomState, expected) << "level " << c.level;
    }
    // The inventory has 45 slots. Looking on to slot 59 shows that no loot was written behind the
    // last one.
    for (int slot = 0; slot < 60; ++slot)
        EXPECT_EQ(items[inventorySlot(unit, slot)].templateId, slot < 45 ? 6202 : 0);
}
