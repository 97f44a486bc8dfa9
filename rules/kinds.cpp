/*
 * Turns a kind code into a unit's starting values by way of one constant table and a dice rule.
 * makeCreature looks the code up, rolls hit points and spell points from the row's dice and copies
 * the remaining columns into the unit's record. The two query functions share the same lookup and
 * change nothing. The rolls draw from the shared random sequence, so the number and order of draws
 * here decide what later callers of that sequence receive. A code missing from the table is
 * tolerated: the record then keeps most of what it held.
 */
#include "rules/kinds.h"

#include "base/random.h"
#include "base/tables.h"

namespace {
// One row of the table below. Lookup goes by the kind column and not by position, so rows may
// stand in any order, but a repeated code would leave its second row unreachable.
struct KindEntry {
    int kind;
    const char* name;  // nullptr: the member's own name
    uint16_t picture;
    uint8_t tier;
    // Hit points are hpDice dice of hpSides sides plus hpBonus. Kind 140 with 3, 8, 2 therefore
    // starts with 5 to 26.
    int hpDice, hpSides, hpBonus;
    int spDice, spSides;  // 0 dice: the kind has no spell points
    uint8_t attack, defence;
    int xpValue, goldValue;
    // These end up in attackBytes[3], defenceBytes[2], reserved358 and reserved359, in that order.
    uint8_t byte190, byte198, byte358, byte359;
    float float372;
};

// clang-format off
constexpr KindEntry kindTable[] = {
    // kind name                        pic  tier HP        SP    att def  XP    gold  190 198 358 359 f372
    {1,   nullptr,                      849, 0,   2, 8, 0,  3, 8,  1,  0,  20,   30,   0, 0, 0, 0, 0.5f},
    {12,  "Mage",                       849, 0,   1, 8, 0,  2, 8,  1,  1,  20,   30,   0, 1, 0, 0, 0.5f},
    {101, "Giant Rat",                  801, 0,   1, 3, 0,  0, 0,  1,  1,  4,    1,    0, 0, 0, 0, 0.25f},
    {102, "Green Slime",                802, 0,   1, 4, 0,  0, 0,  2,  2,  8,    3,    0, 1, 0, 0, 0.1f},
    {103, "Dog",                        803, 0,   1, 8, 0,  0, 0,  2,  3,  12,   3,    0, 1, 0, 0, 0.25f},
    {105, "Serpent",                    805, 0,   1, 6, 0,  0, 0,  4,  3,  9,    3,    0, 1, 0, 0, 0.42f},
    {106, "Fungus",                     806, 0,   1, 4, 0,  0, 0,  3,  2,  8,    3,    0, 1, 0, 0, 0.25f},
    {110, "Goblin",                     810, 0,   1, 4, 0,  0, 0,  2,  1,  6,    3,    0, 1, 0, 0, 0.45f},
    {111, "Nabos",                      811, 0,   1, 4, 0,  0, 0,  2,  2,  8,    4,    0, 1, 0, 0, 0.5f},
    {112, "Orc",                        812, 0,   3, 4, 0,  0, 0,  4,  2,  14,   5,    0, 1, 0, 0, 0.6f},
    {120, "Beatle",                     820, 1,   3, 8, 0,  0, 0,  2,  3,  16,   8,    0, 1, 0, 0, 0.4f},
    {121, "Gor Dog",                    821, 1,   1, 8, 1,  0, 0,  4,  3,  14,   8,    0, 1, 0, 0, 0.7f},
    {122, "Giant Spider",               822, 1,   2, 8, 0,  0, 0,  4,  2,  12,   6,    0, 1, 0, 0, 0.32f},
    {123, "Fire Serpent",               823, 1,   2, 6, 0,  0, 0,  4,  3,  17,   5,    0, 1, 0, 1, 0.42f},
    {124, "Fire Beatle",                824, 1,   2, 8, 0,  0, 0,  6,  4,  25,   6,    0, 1, 0, 0, 0.42f},
    {129, "Drius",                      829, 1,   3, 8, 0,  0, 0,  6,  4,  24,   12,   1, 1, 0, 0, 0.58f},
    {130, "Rust Monster",               830, 1,   3, 8, 0,  0, 0,  5,  3,  16,   10,   1, 1, 0, 0, 0.58f},
    {131, "Giant Worm",                 831, 1,   3, 8, 0,  0, 0,  5,  5,  20,   6,    0, 0, 0, 0, 0.4f},
    {132, "Absorbing Cube",             832, 2,   4, 8, 0,  0, 0,  6,  6,  25,   20,   1, 1, 0, 0, 0.4f},
    {140, "Polar Geer",                 840, 2,   3, 8, 2,  0, 0,  5,  3,  20,   12,   0, 0, 0, 0, 0.8f},
    {141, "Squeletton",                 841, 1,   1, 8, 0,  0, 0,  5,  3,  20,   10,   1, 1, 0, 0, 0.4f},
    {142, "Squeletton Zombi Wounded",   842, 2,   1, 8, 2,  0, 0,  4,  2,  22,   6,    0, 0, 0, 0, 0.5f},
    {143, "Squeletton Zombi",           843, 2,   1, 8, 4,  0, 0,  5,  3,  24,   12,   0, 0, 0, 0, 0.6f},
    {152, "Squeletton Sturdy",          852, 2,   2, 8, 1,  0, 0,  4,  4,  21,   7,    0, 0, 0, 0, 0.7f},
    {153, "Dwarf",                      853, 2,   2, 8, 6,  0, 0,  6,  3,  20,   11,   0, 0, 0, 0, 0.5f},
    {154, "Squeletton Monster",         854, 2,   2, 8, 5,  0, 0,  5,  4,  24,   14,   1, 1, 0, 0, 0.65f},
    {160, "Mantos",                     860, 2,   2, 8, 5,  0, 0,  6,  4,  30,   20,   0, 0, 0, 0, 0.8f},
    {161, "Squeletton Brave",           861, 2,   3, 8, 1,  0, 0,  5,  4,  25,   20,   0, 0, 0, 0, 0.7f},
    {163, "Squeletton Floating",        863, 3,   4, 8, 2,  0, 0,  6,  5,  30,   15,   0, 0, 3, 0, 0.55f},
    {170, "Minotor",                    870, 4,   4, 8, 6,  0, 0,  9,  7,  40,   120,  0, 0, 0, 0, 0.4f},
    {171, "Floating Eye",               871, 4,   3, 8, 0,  0, 0,  6,  5,  36,   25,   0, 0, 0, 0, 0.7f},
    {172, "Fire Squeletton",            872, 4,   4, 8, 0,  0, 0,  6,  4,  40,   30,   0, 0, 0, 1, 0.7f},
    {174, "Mage Eye",                   874, 4,   4, 8, 0,  0, 0,  7,  5,  60,   30,   0, 0, 3, 0, 0.71f},
    {175, "Squeletton Ogre",            875, 4,   4, 8, 0,  0, 0,  7,  4,  58,   20,   0, 0, 0, 0, 0.8f},
    {176, "Ogre",                       876, 4,   4, 8, 0,  0, 0,  8,  6,  68,   30,   0, 0, 0, 0, 0.41f},
    {178, "Squeletton Armored",         878, 4,   4, 8, 0,  0, 0,  6,  8,  68,   30,   0, 0, 0, 0, 0.8f},
    {181, "Medusa",                     881, 5,   5, 8, 0,  0, 0,  10, 6,  80,   140,  0, 0, 0, 3, 0.8f},
    {182, "Squeletton Warrior",         882, 5,   5, 8, 0,  0, 0,  10, 10, 70,   120,  0, 0, 0, 0, 0.8f},
    {183, "Mantis",                     883, 6,   6, 8, 1,  0, 0,  10, 9,  80,   120,  0, 0, 0, 0, 0.8f},
    {190, "Squeletton Evil",            890, 5,   6, 8, 2,  0, 0,  10, 12, 130,  220,  0, 0, 0, 0, 0.8f},
    {302, "Lich",                       902, 6,   8, 8, 1,  0, 0,  12, 8,  320,  340,  0, 0, 0, 0, 0.8f},
    {303, "Dragon",                     903, 7,   9, 8, 3,  0, 0,  12, 11, 120,  140,  0, 0, 0, 1, 0.8f},
    {304, "Hydra",                      904, 7,   14, 8, 3, 0, 0,  16, 12, 160,  280,  0, 0, 0, 1, 0.4f},
    {306, "Basilic",                    906, 7,   12, 8, 4, 0, 0,  14, 10, 120,  140,  0, 0, 0, 1, 0.8f},
    {308, "Sinister Lord",              908, 7,   10, 8, 4, 0, 0,  18, 15, 3000, 3000, 0, 0, 0, 0, 0.8f},
    {360, "Fire",                       960, 3,   2, 8, 4,  0, 0,  6,  4,  20,   10,   0, 0, 0, 1, 0.7f},
    {361, "Fire Fire",                  961, 4,   3, 8, 4,  0, 0,  7,  4,  45,   12,   0, 0, 0, 1, 0.7f},
    {362, "Fire Fire Fire",             962, 5,   4, 8, 4,  0, 0,  9,  5,  45,   12,   0, 0, 0, 1, 0.7f},
    {363, "Water",                      963, 3,   1, 8, 4,  0, 0,  5,  3,  8,    4,    0, 0, 0, 2, 0.7f},
    {364, "Water Water",                964, 4,   3, 8, 4,  0, 0,  6,  4,  18,   6,    0, 0, 0, 2, 0.7f},
    {365, "Water Water Water",          965, 5,   5, 8, 4,  0, 0,  8,  5,  30,   12,   0, 0, 0, 2, 0.7f},
    {366, "Earth",                      966, 3,   2, 8, 4,  0, 0,  6,  6,  16,   6,    0, 0, 0, 0, 0.7f},
    {367, "Earth Earth",                967, 4,   4, 8, 4,  0, 0,  7,  7,  30,   16,   0, 0, 0, 0, 0.7f},
    {368, "Earth Earth Earth",          968, 5,   6, 8, 4,  0, 0,  10, 8,  36,   20,   0, 0, 0, 0, 0.7f},
    {369, "Air",                        969, 3,   3, 8, 4,  0, 0,  5,  6,  22,   10,   0, 0, 0, 0, 0.7f},
    {370, "Air Air",                    970, 4,   4, 8, 4,  0, 0,  7,  6,  30,   18,   0, 0, 0, 0, 0.7f},
    {371, "Air Air Air",                971, 5,   6, 8, 4,  0, 0,  13, 8,  45,   26,   0, 0, 0, 0, 0.7f},
};
// clang-format on
static_assert(sizeof(kindTable) / sizeof(kindTable[0]) == 57);

// Linear search that returns the first match. The pointer refers to the constant table, so it
// stays valid for the whole run; callers must test it for nullptr.
const KindEntry* findKind(int kind) {
    for (const KindEntry& entry : kindTable)
        if (entry.kind == kind) return &entry;
    return nullptr;
}
}  // namespace

// Each die costs two draws, so 2 dice of 8 sides take four draws and give 2 to 16. Keeping the
// better roll lifts the average: a four-sided die yields 3.125 instead of 2.5. With n at 0 or
// below the sum is 0 and nothing is drawn.
int rollDice(int n, int s) {
    // Keeps the bound handed to randomBelow at 1 or more.
    if (s < 1) s = 1;
    int sum = 0;
    for (int die = 0; die < n; ++die) {
        // Adding 1 shifts the draw from 0..s-1 to 1..s. Rolls of 3 and 6 count as 6.
        const int first = randomBelow(s) + 1;
        const int second = randomBelow(s) + 1;
        sum += first > second ? first : second;
    }
    return sum;
}

// The unit index is not checked, so the caller must pass a valid row. Draws are made in a fixed
// order: hit points, then kindRoll, then spell points. Kind 1 uses 4, 2 and 6 of them, twelve in
// all; moving a step would give different creatures from the same random sequence. Fields not
// written here, such as position, experience and gold, keep their values.
void makeCreature(int unit, int kind) {
    Unit& u = units[unit];
    // Set before the lookup, so a unit given an unknown code is marked as well.
    u.createdMark = 1;
    // For an unknown code this whole block is skipped: kind, picture and hit points stay as they
    // were, and no draw is made.
    if (const KindEntry* entry = findKind(kind)) {
        u.kind = static_cast<uint16_t>(entry->kind);
        u.picture = entry->picture;
        u.tier = entry->tier;
        u.maxHp = static_cast<float>(rollDice(entry->hpDice, entry->hpSides));
        u.maxHp += static_cast<float>(entry->hpBonus);
        // Copied after the bonus is added, so the unit starts at full health. Kind 304 rolls 14 to
        // 112 and starts with 17 to 115.
        u.hp = u.maxHp;
        // Kind 12 keeps whatever the words held.
        if (kind == 1) {
            // One die, so 1 to 8; the copy below receives the same roll, not a second one.
            u.kindRoll = static_cast<uint16_t>(rollDice(1, 8));
            u.kindRollCopy = u.kindRoll;
        } else if (kind == 174) {
            // Three dice of four sides plus 1 give 4 to 13.
            u.kindRoll = static_cast<uint16_t>(rollDice(3, 4) + 1);
            u.kindRollCopy = u.kindRoll;
        } else if (kind != 12) {
            u.kindRoll = 0;
            u.kindRollCopy = 0;
        }
        // Without spell dice, maxSp and sp are not cleared but keep what the row held before.
        if (entry->spDice > 0) {
            u.maxSp = static_cast<float>(rollDice(entry->spDice, entry->spSides));
            u.sp = u.maxSp;
        }
        u.attackBytes[0] = 1;
        // Index 1 is the one read back at the end of this function, so the table's attack reaches
        // u.attack through this byte.
        u.attackBytes[1] = entry->attack;
        u.attackBytes[2] = 1;
        u.attackBytes[3] = entry->byte190;
        // Kind 1 is the exception with 0 here; the other kinds get 1.
        u.defenceBytes[0] = kind == 1 ? 0 : 1;
        u.defenceBytes[1] = entry->defence;
        u.defenceBytes[2] = entry->byte198;
        u.defenceBytes[3] = 0;
        u.reserved358 = entry->byte358;
        u.reserved359 = entry->byte359;
        // rewardKiller reads this and goldValue from the slain unit's record, not from the table.
        u.xpValue = entry->xpValue;
        u.goldValue = entry->goldValue;
        u.reserved372 = entry->float372;
    }
    // Also for an unknown code: the record's own bytes decide.
    u.attack = u.attackBytes[1];
    // For units outside the party, armourScore takes this number as their armour; party members
    // are scored by their equipped items instead.
    u.defence = u.defenceBytes[1];
}

// nullptr has two meanings here: the code is unknown, or it is kind 1, whose row holds no name.
// Callers must handle both before using the text.
const char* kindTableName(int kind) {
    const KindEntry* entry = findKind(kind);
    return entry ? entry->name : nullptr;
}

// Tests the row itself and not its name, so kind 1 counts as known although kindTableName returns
// nullptr for it.
bool isKnownKind(int kind) { return findKind(kind) != nullptr; }
