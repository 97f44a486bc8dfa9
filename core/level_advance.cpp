#include "core/level_advance.h"

#include <algorithm>

#include "base/bounds.h"
#include "base/config.h"
#include "base/event_log.h"
#include "base/tables.h"
#include "core/blocks.h"
#include "platform/platform.h"
#include "rules/event_words.h"
#include "rules/kinds.h"

const int32_t xpTable[xpTableSize] = {
    0,      32,     98,     182,    550,    1500,   2500,   5000,   7500,   10000,
    14000,  18000,  22000,  27000,  33000,  41000,  49000,  58000,  66000,  74000,
    86000,  98000,  110000, 124000, 138000, 152000, 172000, 192000, 212000, 232000,
    272000, 312000, 352000, 412000, 500000, 600000, 800000,
};

int32_t nextLevelThreshold(int xpLevel) {
    // Rules stop at level 15, well inside the table.
    return xpTable[xpLevel + 1];
}

namespace {
struct LevelGain {
    int hpDice, hpSides, spDice, spSides;
};

// Indexed by the level being left; levels 5 to 14 all gain alike.
LevelGain gainLeaving(int level) {
    switch (level) {
        case 0: return {1, 8, 2, 6};
        case 1: return {2, 6, 3, 4};
        case 2: return {2, 6, 3, 6};
        case 3: return {3, 4, 4, 4};
        case 4: return {4, 4, 4, 6};
        default: return {4, 4, 6, 4};
    }
}
}  // namespace

// Every unit, monsters and empty rows included, rises at most one level per
// pass; several thresholds crossed at once are climbed one pass at a time.
void advanceLevels() {
    for (int i = 0; i < unitCapacity; ++i) {
        Unit& unit = units[i];
        // The cap is tested first so that no level reads past the table;
        // both tests only skip the unit, so their order changes nothing else.
        if (unit.xpLevel >= highestCharacterLevel) continue;
        if (unit.xp < xpTable[unit.xpLevel + 1]) continue;
        const LevelGain gain = gainLeaving(unit.xpLevel);
        const int hpGain = rollDice(gain.hpDice, gain.hpSides);
        const int spGain = rollDice(gain.spDice, gain.spSides);
        unit.maxHp = std::min(unit.maxHp + static_cast<float>(hpGain), largestPoints);
        unit.maxSp = std::min(unit.maxSp + static_cast<float>(spGain), largestPoints);
        unit.xpLevel = static_cast<uint8_t>(unit.xpLevel + 1);
        pauseGame(1000);
        // Only the first ten rows (the party) are announced.
        if (i < 10) {
            playSound(gameDataPath("sound/level.wav").c_str());
            logEvent("%s rose to level %d (+%d HP, +%d SP)", unitCalled(i), unit.xpLevel, hpGain, spGain);
        }
    }
}
