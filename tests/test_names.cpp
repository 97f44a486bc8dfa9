/*
 * Checks composeName and the lookups for unit kinds, structure kinds and home labels against
 * tables of literal names. The three syllable indices go into a row of units, composeName joins
 * them in the shared nameBuffer, and unitKindName(1) answers with that buffer, so a name has to be
 * composed before it is read.
 */
#include <cstring>

#include "rules/names.h"
#include "test_support.h"

using Names = WorldTest;

namespace {
void nameUnit(int unit, int first, int middle, int last) {
    units[unit].nameFirst = static_cast<uint16_t>(first);
    units[unit].nameMiddle = static_cast<uint16_t>(middle);
    units[unit].nameLast = static_cast<uint16_t>(last);
}
}  // namespace

TEST_F(Names, SyllablesJoinWithoutSeparators) {
    // Index 0 is a real syllable in each place, not a blank: 0, 0, 0 gives Aaa.
    const struct { int first, middle, last; const char* name; } cases[] = {
        {5, 9, 3, "Agrardobwyn"}, {0, 0, 0, "Aaa"}, {75, 38, 53, "Wicyp"}, {45, 11, 44, "Lothedrinydd"},
    };
    for (const auto& c : cases) {
        nameUnit(4, c.first, c.middle, c.last);
        composeName(4);
        EXPECT_STREQ(nameBuffer, c.name);
        // Kind 1 answers with the buffer itself.
        EXPECT_EQ(unitKindName(1), nameBuffer);
    }
}

TEST_F(Names, KindStructureAndLabelNames) {
    // Two kinds may share a name, as 3 and 12 do, and the gaps between named kinds answer None.
    const struct { int kind; const char* name; } kinds[] = {
        {2, "Cleric"}, {3, "Mage"}, {4, "Bandit"}, {12, "Mage"}, {163, "Squeletton Floating"},
        {303, "Dragon"}, {371, "Air Air Air"}, {0, "None"}, {5, "None"}, {104, "None"}, {1000, "None"},
    };
    for (const auto& k : kinds) EXPECT_STREQ(unitKindName(k.kind), k.name) << k.kind;

    const struct { int kind; const char* name; } structureNames[] = {
        {3000, "Keeper Hart"}, {3001, "Castle"}, {3002, "Farm"}, {3003, "Church"},
        {3004, "Tower"},       {3005, "Lord"},   {3006, "None"}, {0, "None"},
    };
    for (const auto& s : structureNames) EXPECT_STREQ(structureKindName(s.kind), s.name) << s.kind;

    const struct { int label; const char* name; } labels[] = {
        {0, "Spell Book"}, {1, "Map Identification"}, {2, "Quest"}, {3, "None"}, {255, "None"}, {-1, "None"},
    };
    for (const auto& l : labels) EXPECT_STREQ(homeLabelName(l.label), l.name) << l.label;
}
