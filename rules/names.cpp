/*
 * Turns numeric codes into display text. A party member's name is joined from three syllable
 * tables into one shared buffer, and kind 1 is answered with that same buffer, so composeName has
 * to run for the right unit first and the text changes at its next call. Structures and labels
 * come from fixed literals, with "None" for codes they do not know.
 */
#include "rules/names.h"

#include <cstdio>

#include "base/tables.h"
#include "rules/kinds.h"

char nameBuffer[256];

namespace {
// Units store positions in these tables, so moving or dropping an entry, even a repeated one such
// as "C", renames members that already exist. An initializer shorter than the declared count still
// compiles and leaves null pointers at the end.
constexpr const char* firstSyllables[firstSyllableCount] = {
    "A",   "Ab",  "Ac",  "Ad",   "Af",   "Agr",  "Ast", "As",  "Al",  "Adw", "Adr", "Ar",  "B",
    "Br",  "C",   "C",   "C",    "Cr",   "Ch",   "Cad", "D",   "Dr",  "Dw",  "Ed",  "Eth", "Et",
    "Er",  "El",  "Eow", "F",    "Fr",   "G",    "Gr",  "Gw",  "Gw",  "Gal", "Gl",  "H",   "Ha",
    "Ib",  "Jer", "K",   "Ka",   "Ked",  "L",    "Loth", "Lar", "Leg", "M",   "Mir", "N",   "Nyd",
    "Ol",  "Oc",  "On",  "P",    "Pr",   "Q",    "R",   "Rh",  "S",   "Sev", "T",   "Tr",  "Th",
    "Th",  "Ul",  "Um",  "Un",   "V",    "Y",    "Yb",  "Z",   "W",   "W",   "Wic",
};

constexpr const char* middleSyllables[middleSyllableCount] = {
    "a",   "ae",  "ae",  "au",  "ao",  "are", "ale", "ali", "ay",  "ardo", "e",   "edri", "ei",
    "ea",  "ea",  "eri", "era", "ela", "eli", "enda", "erra", "i",  "ia",   "ie",  "ire",  "ira",
    "ila", "ili", "ira", "igo", "o",   "oha", "oma", "oa",  "oi",  "oe",   "ore", "u",    "y",
};

constexpr const char* lastSyllables[lastSyllableCount] = {
    "a",    "and",  "b",    "bwyn", "baen", "bari", "c",    "ch",   "can",  "d",    "dan",
    "don",  "der",  "dric", "dus",  "f",    "g",    "gord", "gan",  "han",  "har",  "jar",
    "jan",  "k",    "kin",  "kith", "kath", "koth", "kor",  "kon",  "l",    "li",   "lin",
    "lith", "lath", "loth", "ld",   "ldan", "m",    "mas",  "mos",  "mar",  "mond", "n",
    "nydd", "nidd", "nnon", "nwan", "nyth", "nad",  "nn",   "nnor", "nd",   "p",
};
}  // namespace

void composeName(int unit) {
    const Unit& u = units[unit];
    // The longest syllable in each table has four letters, so a name takes at most 12 characters
    // and the terminator. Indices 0, 0 and 1 give "A" + "a" + "and" = "Aaand".
    std::snprintf(nameBuffer, sizeof(nameBuffer), "%s%s%s", firstSyllables[u.nameFirst],
                  middleSyllables[u.nameMiddle], lastSyllables[u.nameLast]);
}

// The kind table is asked before the switch, so its name wins for a code it holds; the cases for 2
// to 4 are used only when it answers nullptr.
const char* unitKindName(int kind) {
    if (kind == 1) return nameBuffer;
    if (const char* name = kindTableName(kind)) return name;
    switch (kind) {
        case 2: return "Cleric";
        case 3: return "Mage";
        case 4: return "Bandit";
        default: return "None";
    }
}

const char* structureKindName(int kind) {
    switch (kind) {
        case 3000: return "Keeper Hart";
        case 3001: return "Castle";
        case 3002: return "Farm";
        case 3003: return "Church";
        case 3004: return "Tower";
        case 3005: return "Lord";
        default: return "None";
    }
}

// Only the low eight bits count: 256 reads as 0 and gives "Spell Book".
const char* homeLabelName(int label) {
    // The byte is read signed, so 255 is -1 and falls to "None".
    switch (static_cast<int8_t>(label)) {
        case 0: return "Spell Book";
        case 1: return "Map Identification";
        case 2: return "Quest";
        default: return "None";
    }
}
