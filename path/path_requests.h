// The two path requests the rules make for a unit. Each runs one whole search
// from the unit's cell on its level and reads nothing else of the unit; the
// flag is accepted for the callers and changes nothing.
#pragma once

// 1: a first step was written to stepX, stepY; 0: no path (action and
// engaged cleared).
int walkRequest(int unit, int goalX, int goalY, int windowSize, int flag);
// As walkRequest, and 2, writing nothing, when the goal is entered straight
// from the unit's cell.
int pursuitRequest(int unit, int goalX, int goalY, int windowSize, int flag);
