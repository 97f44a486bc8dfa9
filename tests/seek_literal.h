// Pass 2 of the behaviour tick written out plainly: for every radius the
// whole unit table is looked through again. The tests and the benchmark hold
// the game's pass against it; it is never built into the game.
#pragma once
#include <cstdlib>

#include "base/game_state.h"
#include "base/random.h"
#include "base/tables.h"
#include "rules/behaviour.h"

inline void literalSeekPass() {
    for (int i = 0; i < 100; ++i) {
        Unit& u = units[i];
        if (u.kind != 1 || u.active != 1 || u.action != 0 || u.engaged != 0) continue;
        if (game.frameCounter - static_cast<uint32_t>(u.lastOrderFrame) <= 500) continue;
        if (u.maxSp > u.sp) {
            goToCastle(i);
            return;
        }
        bool taken = false;
        for (int radius = 10; radius <= 150 && !taken; radius += 10) {
            for (int j = 100; j < unitCapacity; ++j) {
                const Unit& m = units[j];
                if (!(std::abs(u.x - m.x) + std::abs(u.y - m.y) < radius && m.active == 1 && j != i &&
                      !(m.kind == 1 || m.kind == 12) && m.level == u.level))
                    continue;
                if (randomBelow(5) != 1) continue;
                u.destX = m.x;
                u.destY = m.y;
                u.destLevel = m.level;
                u.engaged = 1;
                u.target = static_cast<int16_t>(j);
                u.action = 1;
                taken = true;
                break;
            }
        }
    }
}
