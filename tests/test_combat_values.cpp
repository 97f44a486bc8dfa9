/*
 * Checks how a unit's weapon and armour scores are formed and which unit the pointer picks. Party
 * kinds are scored from the items equipped in their own inventory, other kinds from their attack
 * and defence fields, and both fall back to floors of 0.3 and 0.05. The tests write straight into
 * the shared units and items arrays, so the party cases reset the world before each inventory is
 * built. The pointer test sets the view before any lookup, because screen cells are counted from
 * its corner.
 */
#include "rules/combat_values.h"
#include "test_support.h"

namespace {
struct Held {
    int slot;
    int type;
    float weapon;
    float armour;
    int equipped;
};

// Other slots are left alone, so several calls build up one inventory.
void give(int unit, const Held& held) {
    Item& item = items[inventorySlot(unit, held.slot)];
    item.picture = 600;
    item.itemType = static_cast<uint8_t>(held.type);
    item.weaponValue = held.weapon;
    item.armourValue = held.armour;
    item.equipped = static_cast<uint8_t>(held.equipped);
}

struct ScoreCase {
    const char* what;
    std::vector<Held> held;
    float w;
    float a;
};
}  // namespace

using CombatValues = WorldTest;

// Types 1 and 2 add their weapon value to W. The floor is a fallback, not a base: 1 + 3 is 4.0,
// not 4.3. The armour value of type 2 counts as well, so in the gauche case 0.2 takes the place of
// 0.05.
TEST_F(CombatValues, PartyScoresComeFromEquippedItems) {
    const ScoreCase cases[] = {
        {"nothing equipped", {}, 0.3f, 0.05f},
        {"dagger and short sword", {{0, 2, 1, 0, 1}, {3, 1, 3, 0, 1}}, 4.0f, 0.05f},
        {"gauche and short sword", {{0, 2, 3, 0.2f, 1}, {3, 1, 3, 0, 1}}, 6.0f, 0.2f},
        {"carried but not wielded", {{0, 1, 5, 0.5f, 0}}, 0.3f, 0.05f},
        {"armour adds to A only", {{1, 10, 7, 1.5f, 1}, {2, 23, 0, 0.5f, 1}}, 0.3f, 2.0f},
        {"other things count nowhere", {{1, 0, 9, 9, 1}, {2, 24, 9, 9, 1}, {4, 9, 9, 9, 1}}, 0.3f, 0.05f},
        {"slot 44 counts", {{44, 1, 2, 0, 1}}, 2.0f, 0.05f},
    };
    for (int kind : {1, 12}) {
        for (const ScoreCase& c : cases) {
            resetWorld();
            units[3].kind = static_cast<uint16_t>(kind);
            // The neighbours' inventories must not leak in.
            give(2, {44, 1, 50, 50, 1});
            give(4, {0, 1, 50, 50, 1});
            for (const Held& held : c.held) give(3, held);
            EXPECT_FLOAT_EQ(weaponScore(3), c.w) << c.what << ", kind " << kind;
            EXPECT_FLOAT_EQ(armourScore(3), c.a) << c.what << ", kind " << kind;
        }
    }
}

TEST_F(CombatValues, OtherKindsUseTheirAttackAndDefenceWithFloors) {
    struct Case {
        int attack, defence;
        float w, a;
    } cases[] = {{7, 3, 7, 3}, {0, 0, 0.3f, 0.05f}, {-4, -1, 0.3f, 0.05f}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        units[150].kind = 103;
        units[150].attack = c.attack;
        units[150].defence = c.defence;
        // A monster's inventory is ignored.
        give(150, {0, 1, 40, 40, 1});
        EXPECT_FLOAT_EQ(weaponScore(150), c.w) << c.attack;
        EXPECT_FLOAT_EQ(armourScore(150), c.a) << c.defence;
    }
    // The floors keep the strike rule's divisors at 30 and 5.
    units[150].attack = 0;
    units[150].defence = 0;
    // The cast cuts off fractions, so a product a hair below 30 would become 29 and shift the
    // remainders of the draws.
    EXPECT_EQ(static_cast<int>(weaponScore(150) * 100), 30);
    EXPECT_EQ(static_cast<int>(armourScore(150) * 100), 5);
}

TEST_F(CombatValues, UnitAtPointerFindsTheFirstUnitOnTheCellOfTheShownLevel) {
    game.viewX = 10;
    game.viewY = 20;
    game.viewLevel = 2;
    auto put = [](int u, int x, int y, int level) {
        units[u].x = static_cast<uint16_t>(x);
        units[u].y = static_cast<uint16_t>(y);
        units[u].level = static_cast<uint16_t>(level);
    };
    // Unit 0 is kept off the tested cells because 0 is also the answer for nobody.
    put(0, 1, 1, 1);
    put(40, 13, 22, 1);   // right cell, other level
    put(150, 13, 22, 2);  // inactive, but the lower index of the two
    put(151, 13, 22, 2);
    units[151].active = 1;
    put(3599, 29, 34, 2);

    headlessSetPointer(3 * 16 + 15, 2 * 16);  // cell (13, 22)
    EXPECT_EQ(unitAtPointer(), 150);
    headlessSetPointer(319, 239);  // cell (29, 34), the last row of the table
    EXPECT_EQ(unitAtPointer(), 3599);
    headlessSetPointer(100, 100);  // nobody there
    EXPECT_EQ(unitAtPointer(), 0);
    // Off the window (read as -1, -1) the pointer is over no cell, not the
    // view's corner cell, whoever stands there.
    put(200, 10, 20, 2);
    // In C++ -1 / 16 is 0, so a plain division would land on the view's corner, where unit 200
    // stands.
    headlessPointerOutside();
    EXPECT_EQ(unitAtPointer(), 0);
    headlessSetPointer(5, -1);
    EXPECT_EQ(unitAtPointer(), 0);
    headlessSetPointer(0, 0);
    EXPECT_EQ(unitAtPointer(), 200);
}
