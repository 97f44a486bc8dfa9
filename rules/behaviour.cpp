#include "rules/behaviour.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "base/config.h"
#include "base/game_state.h"
#include "base/random.h"
#include "base/tables.h"
#include "base/view.h"
#include "path/path_requests.h"
#include "platform/platform.h"
#include "rules/combat.h"

namespace {
constexpr int searchRange = 64;
constexpr uint32_t ordersForgottenAfter = 500;

int distanceToCell(const Unit& u, int x, int y) { return cellDistance(u.x, u.y, x, y); }

bool orthogonallyNext(int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x1 - x2);
    const int dy = std::abs(y1 - y2);
    return dx + dy == 1;
}

bool diagonallyNext(int x1, int y1, int x2, int y2) {
    return std::abs(x1 - x2) == 1 && std::abs(y1 - y2) == 1;
}

// The castle of a level is its lowest structure row of the castle kind.
int firstCastleOfLevel(int level) {
    for (int s = 0; s < structureCapacity; ++s)
        if (structures[s].structureKind == castleKind && structures[s].level == level) return s;
    return -1;
}

// A spot beside the castle, kept on the grid so that a castle near the edge
// does not send the unit to the far side of the level.
uint16_t besideCastle(int coordinate) {
    if (coordinate < 0) coordinate = 0;
    if (coordinate > mapSize - 1) coordinate = mapSize - 1;
    return static_cast<uint16_t>(coordinate);
}

void raiseClamped(float& value, float maximum) {
    value += 1.0f;
    if (value > maximum) value = maximum;
}
}  // namespace

int selfHeal(int unit) {
    Unit& u = units[unit];
    if (!(u.maxHp > u.hp && u.sp >= 1.0f)) return 0;
    u.hp += 1.0f;
    u.sp -= 1.0f;
    if (u.hp > u.maxHp) u.hp = u.maxHp;
    pauseGame(300);
    return 1;
}

void goToCastle(int unit) {
    Unit& u = units[unit];
    const int castle = firstCastleOfLevel(u.level);
    if (castle < 0) return;
    const Structure& c = structures[castle];
    if (distanceToCell(u, c.x, c.y) <= 6) return;
    for (int attempt = 0; attempt < 10; ++attempt) {
        u.destX = besideCastle(c.x + randomBelow(7) - 3);
        u.destY = besideCastle(c.y + randomBelow(7) - 3);
        u.destLevel = c.level;
        if (walkRequest(unit, u.destX, u.destY, searchRange, 0) == 1) {
            u.engaged = 0;
            u.action = actionWalk;
            // A fallen member comes back beside the castle from now on.
            u.restX = u.destX;
            u.restY = u.destY;
            u.restLevel = u.destLevel;
            return;
        }
    }
}

int nearCastle(int unit) {
    const Unit& u = units[unit];
    const int castle = firstCastleOfLevel(u.level);
    if (castle < 0) return 0;
    return distanceToCell(u, structures[castle].x, structures[castle].y) < 8 ? 1 : 0;
}

void castleRest() {
    // Nothing can change on the other frames, so the pairs are not scanned.
    if (game.frameCounter % 90 != 1) return;
    int castles[structureCapacity];
    int castleCount = 0;
    for (int s = 0; s < structureCapacity; ++s)
        if (structures[s].disabled == 0 && structures[s].structureKind == castleKind) castles[castleCount++] = s;
    if (castleCount == 0) return;
    for (int i = 0; i < unitCapacity; ++i) {
        Unit& u = units[i];
        if (!isPartyKind(u.kind)) continue;
        // A unit near two castles rests at both.
        for (int k = 0; k < castleCount; ++k) {
            const Structure& c = structures[castles[k]];
            if (distanceToCell(u, c.x, c.y) < 10 && u.level == c.level) raiseClamped(u.sp, u.maxSp);
        }
    }
}

void behaviourSelfCare() {
    for (int i = 0; i < firstMonster; ++i) {
        Unit& u = units[i];
        if (u.kind != 1 || u.active != 1) continue;
        if (u.hp < (u.maxHp / 3.0f) * 2.0f && selfHeal(i) == 0) goToCastle(i);
    }
}

void engage(int unit, int target) {
    Unit& u = units[unit];
    const Unit& t = units[target];
    u.destX = t.x;
    u.destY = t.y;
    u.destLevel = t.level;
    u.engaged = 1;
    u.target = static_cast<int16_t>(target);
    u.action = actionPursue;
}

void orderAttack(int unit, int target) {
    // A selected monster given a weapon and clicked on itself: no unit
    // fights itself.
    if (unit == target) return;
    engage(unit, target);
    units[unit].lastOrderFrame = static_cast<int32_t>(game.frameCounter);
}

void orderWalk(int unit, int x, int y) {
    Unit& u = units[unit];
    u.destX = static_cast<uint16_t>(x);
    u.destY = static_cast<uint16_t>(y);
    u.lastOrderFrame = static_cast<int32_t>(game.frameCounter);
    if (walkRequest(unit, x, y, searchRange, 0) == 1) u.action = actionWalk;
}

namespace {
// The monsters a seeker may take, gathered once per pass: no rule of the
// pass changes a monster, and every seeker meets the same ones. Kept per
// level in index order, with their cells, so that each radius walks only
// the few of the seeker's level.
struct Candidate {
    int16_t unit;
    uint16_t x, y;
};

struct SeekCandidates {
    int count[levelCount + 1];
    int start[levelCount + 2];
    Candidate byLevel[unitCapacity];
};

// A monster of a level past the last one can never share a seeker's level
// but a damaged save's; those go into one extra list, matched by level.
int candidateList(int level) { return level < levelCount ? level : levelCount; }

void gatherCandidates(SeekCandidates& found) {
    std::fill(std::begin(found.count), std::end(found.count), 0);
    for (int j = firstMonster; j < unitCapacity; ++j) {
        const Unit& m = units[j];
        if (m.active == 1 && !isPartyKind(m.kind)) ++found.count[candidateList(m.level)];
    }
    found.start[0] = 0;
    for (int list = 0; list <= levelCount; ++list) found.start[list + 1] = found.start[list] + found.count[list];
    int next[levelCount + 1];
    std::copy(found.start, found.start + levelCount + 1, next);
    for (int j = firstMonster; j < unitCapacity; ++j) {
        const Unit& m = units[j];
        if (m.active == 1 && !isPartyKind(m.kind))
            found.byLevel[next[candidateList(m.level)]++] = {static_cast<int16_t>(j), m.x, m.y};
    }
}

// Draws for every monster within reach until one is taken; nearer monsters
// are within more of the widening radii and so get more draws. Seekers are
// party members below firstMonster, so none is its own candidate.
void seekMonster(int seeker, const SeekCandidates& candidates) {
    Unit& u = units[seeker];
    const int list = candidateList(u.level);
    const Candidate* const first = candidates.byLevel + candidates.start[list];
    const Candidate* const end = candidates.byLevel + candidates.start[list + 1];
    for (int radius = 10; radius <= 150; radius += 10) {
        for (const Candidate* c = first; c != end; ++c) {
            if (distanceToCell(u, c->x, c->y) >= radius) continue;
            const Unit& m = units[c->unit];
            if (m.level != u.level) continue;
            if (randomBelow(5) != 1) continue;
            engage(seeker, c->unit);
            return;
        }
    }
}
}  // namespace

void behaviourSeek() {
    static SeekCandidates candidates;
    bool gathered = false;
    for (int i = 0; i < firstMonster; ++i) {
        const Unit& u = units[i];
        if (u.kind != 1 || u.active != 1 || u.action != actionIdle || u.engaged != 0) continue;
        if (game.frameCounter - static_cast<uint32_t>(u.lastOrderFrame) <= ordersForgottenAfter) continue;
        // The first member short of spell points goes to rest, and no one
        // else looks for a fight on this tick.
        if (u.maxSp > u.sp) {
            goToCastle(i);
            return;
        }
        if (!gathered) gatherCandidates(candidates);
        gathered = true;
        seekMonster(i, candidates);
    }
}

namespace {
void takeStep(Unit& u) {
    u.x = u.stepX;
    u.y = u.stepY;
}

void pursue(int unit) {
    Unit& u = units[unit];
    if (pursuitRequest(unit, u.destX, u.destY, searchRange, 0) != 1) {
        u.action = actionIdle;
        return;
    }
    takeStep(u);
    const bool onGoal = u.x == u.destX && u.y == u.destY;
    if (onGoal || orthogonallyNext(u.x, u.y, u.destX, u.destY) ||
        (diagonallyNext(u.x, u.y, u.destX, u.destY) && u.level == u.destLevel))
        u.action = actionIdle;
}

void walk(int unit) {
    Unit& u = units[unit];
    if (walkRequest(unit, u.destX, u.destY, searchRange, 0) != 1) {
        u.action = actionIdle;
        u.engaged = 0;
        return;
    }
    takeStep(u);
    if (u.x == u.destX && u.y == u.destY && u.level == u.destLevel) {
        u.action = actionIdle;
        u.engaged = 0;
    }
}

// Neighbours fight; a diagonal neighbour only on the same level.
bool standNextTo(int unit, int other) {
    const Unit& a = units[unit];
    const Unit& b = units[other];
    return orthogonallyNext(a.x, a.y, b.x, b.y) || (diagonallyNext(a.x, a.y, b.x, b.y) && a.level == b.level);
}
}  // namespace

void behaviourMoveAndFight() {
    for (int i = 0; i < firstMonster; ++i) {
        Unit& u = units[i];
        if (u.kind == 1 && u.active == 1) {
            if (u.action == actionPursue) pursue(i);
            if (u.action == actionWalk) walk(i);
        }
        if (u.engaged != 1) continue;
        if (standNextTo(i, u.target)) exchangeBlows(i, u.target);
    }
}

void regenerate() {
    const bool hitPoints = game.frameCounter % 2700 == 1;
    const bool spellPoints = game.frameCounter % 900 == 1;
    if (!hitPoints && !spellPoints) return;
    for (int i = 0; i < unitCapacity; ++i) {
        Unit& u = units[i];
        if (u.active != 1) continue;
        if (hitPoints) raiseClamped(u.hp, u.maxHp);
        if (spellPoints) raiseClamped(u.sp, u.maxSp);
    }
}
