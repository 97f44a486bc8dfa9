#include "rules/combat.h"

#include <cstdint>

#include "base/bounds.h"
#include "base/config.h"
#include "base/event_log.h"
#include "base/game_state.h"
#include "base/random.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "platform/platform.h"
#include "rules/catalogue.h"
#include "rules/combat_values.h"
#include "rules/event_words.h"

namespace {
float wholeDraw(int below) { return static_cast<float>(randomBelow(below)); }

// W or A times 100, truncated: a divisor of the blow's draws. Draws are below
// 32768, so a score too large for an int divides like any large one.
int scoreDivisor(float score) {
    constexpr float largest = 1 << 30;
    const float scaled = score * 100.0f;
    if (!(scaled < largest)) return 1 << 30;
    return static_cast<int>(scaled);
}

// Experience only ever grows by rewards; it stops at the largest count a
// world may hold rather than running past it.
int32_t addExperience(int32_t xp, int32_t reward) {
    const int64_t sum = int64_t{xp} + reward;
    if (sum > largestCount) return largestCount;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(sum);
}

void releaseEngaged(int unit) {
    Unit& u = units[unit];
    u.engaged = 0;
    u.action = actionIdle;
}
}  // namespace

void strike(int attacker, int defender) {
    const int32_t attackDraw = nextRandom();
    const int weaponDivisor = scoreDivisor(weaponScore(attacker));
    const float attackPart = static_cast<float>(attackDraw % weaponDivisor) / 100.0f;
    const int32_t defenceDraw = nextRandom();
    const int armourDivisor = scoreDivisor(armourScore(defender));
    const float defencePart = static_cast<float>(defenceDraw % armourDivisor) / 100.0f;
    float damage = attackPart - defencePart;
    if (damage < 0.0f) damage = 0.0f;
    units[defender].hp -= damage;
}

void exchangeBlows(int unit, int target) {
    strike(unit, target);
    units[unit].lastFightFrame = static_cast<int32_t>(game.frameCounter);
    // The target always strikes back, even when the first blow felled it.
    strike(target, unit);
    units[target].lastFightFrame = static_cast<int32_t>(game.frameCounter);
    if (units[unit].hp <= 0.0f) {
        releaseEngaged(target);
        rewardKiller(target, unit);
        handleDeath(unit);
    }
    if (units[target].hp <= 0.0f) {
        releaseEngaged(unit);
        rewardKiller(unit, target);
        handleDeath(target);
    }
}

void handleDeath(int unit) {
    Unit& u = units[unit];
    if (isPartyKind(u.kind)) {
        u.x = u.restX;
        u.y = u.restY;
        u.level = u.restLevel;
        u.hp = u.maxHp / 2.0f;
        u.xp -= u.xp / 100;
        u.gold -= u.gold / 10.0f;
        logEvent("%s died; back on D%d with %.0f HP", unitCalled(unit), u.level, static_cast<double>(u.hp));
    } else if (u.kind >= 100) {
        u.x = u.homeX;
        u.y = u.homeY;
        u.level = u.homeLevel;
        // Only a source or a spawn brings a monster back, and then not always.
        const int homeCode = terrain[cellIndex(u.level, u.x, u.y)];
        if (homeCode != codeSource && homeCode != codeSpawn) u.active = 0;
        if (randomBelow(3) == 1) u.active = 0;
        u.hp = u.maxHp / 2.0f;
    }
    // The dead unit keeps its own engagement; its foes lose theirs.
    for (int other = 0; other < unitCapacity; ++other)
        if (units[other].target == unit && units[other].engaged == 1) releaseEngaged(other);
}

void rewardKiller(int killer, int killed) {
    Unit& k = units[killer];
    const Unit& v = units[killed];
    k.xp = addExperience(k.xp, v.xpValue);
    // Every kind is worth at least 1 gold; a row that never held a creature
    // is worth 0 and still makes its draw, without a random part.
    const int goldDivisor = v.goldValue >= 1 ? v.goldValue : 1;
    const float goldDraw = wholeDraw(goldDivisor);
    k.gold = boundedGold((static_cast<float>(v.goldValue) + k.gold) + goldDraw + 1.0f);
    if (isPartyKind(k.kind))
        logEvent("%s slain by %s: %d XP, %.0f gold", unitCalled(killed), unitCalled(killer), v.xpValue,
                 static_cast<double>(static_cast<float>(v.goldValue) + goldDraw + 1.0f));
}

namespace {
// What the furniture in use paid, for the event log.
float furnitureGold = 0.0f;

// Hit points lost to the furniture; the unit may die of it (no one is rewarded).
void hurt(int unit, int most) {
    units[unit].hp -= wholeDraw(most);
    if (units[unit].hp <= 0.0f) handleDeath(unit);
}

void payGold(int unit, int most) {
    const float gold = wholeDraw(most) + 1.0f;
    units[unit].gold = boundedGold(units[unit].gold + gold);
    furnitureGold += gold;
}

void restoreSpellPoints(int unit, int most) {
    Unit& u = units[unit];
    u.sp += wholeDraw(most);
    if (u.sp > u.maxSp) u.sp = u.maxSp;
}

void healHitPoints(int unit, int most) {
    Unit& u = units[unit];
    u.hp += wholeDraw(most);
    if (u.hp > u.maxHp) u.hp = u.maxHp;
}

// The effect of one piece of furniture on the unit; false when the code is
// not furniture.
bool applyFurniture(int code, int depth, int unit) {
    switch (code) {
    case codeChest:
        payGold(unit, 15 * depth);
        giveLoot(units[unit].level, unit);
        return true;
    case codeCoffin:
        hurt(unit, 5 * depth);
        payGold(unit, 10 * depth);
        return true;
    case codeCandelabrum:
        payGold(unit, 2 * depth);
        return true;
    case codeJewelledAltar:
        payGold(unit, 15 * depth);
        return true;
    case codeDarkAltar:
        hurt(unit, 5 * depth);
        restoreSpellPoints(unit, 5 * depth);
        payGold(unit, 10 * depth);
        return true;
    case codeGoldenCircle:
        payGold(unit, 15 * depth);
        return true;
    case codeAflameCircle:
        hurt(unit, 5 * depth);
        restoreSpellPoints(unit, 5 * depth);
        payGold(unit, 10 * depth);
        return true;
    case codeBones:
        hurt(unit, 6 * depth);
        payGold(unit, 8 * depth);
        return true;
    case codeTrap:
        hurt(unit, 5 * depth);
        payGold(unit, 5 * depth);
        return true;
    case codeFountain: {
        const int taste = randomBelow(3) + 1;
        if (taste == 1) {
            hurt(unit, 5 * depth);
            payGold(unit, 2 * depth);
        } else if (taste == 2) {
            healHitPoints(unit, 5 * depth);
            payGold(unit, 4 * depth);
        } else {
            payGold(unit, 8 * depth);
        }
        return true;
    }
    default:
        return false;
    }
}
}  // namespace

int useCell(int x, int y, int level, int unit) {
    // Amounts scale with the depth; the surface holds no furniture to use.
    if (level < 1) return 0;
    uint8_t& cell = terrain[cellIndex(level, x, y)];
    furnitureGold = 0.0f;
    if (!applyFurniture(cell, level, unit)) return 0;
    logEvent("%s found %.0f gold at the %s", unitCalled(unit), static_cast<double>(furnitureGold),
             furnitureCalled(cell));
    cell = static_cast<uint8_t>(cellUsedForm(cell));
    pauseGame(400);
    return 1;
}
