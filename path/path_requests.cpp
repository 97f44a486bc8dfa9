#include "path/path_requests.h"

#include "base/tables.h"
#include "path/path_finder.h"

namespace {
// One whole search from the unit's cell; false, with the unit's action and
// engagement dropped, when it does not reach the goal (the unit standing on
// its goal included).
bool searchFromUnit(int unit, int goalX, int goalY, int windowSize) {
    Unit& walker = units[unit];
    pathFinder->beginSearch(walker.x, walker.y, goalX, goalY, walker.level, windowSize);
    // The whole window as the budget; the window the engine settled on, so
    // that no window size can overflow it. A goal no step leads to is not
    // searched for: the search would only end without it.
    if (pathFinder->goalMayBeReached()) pathFinder->runSearch(pathFinder->windowSize * pathFinder->windowSize);
    if (pathFinder->found == searchReachedGoal) return true;
    walker.action = actionIdle;
    walker.engaged = 0;
    return false;
}

void writeFirstStep(int unit) {
    pathFinder->firstStep();
    units[unit].stepX = static_cast<uint16_t>(pathFinder->result.x);
    units[unit].stepY = static_cast<uint16_t>(pathFinder->result.y);
}
}  // namespace

// The engine has a single open-list organisation, so the flag changes nothing.
int walkRequest(int unit, int goalX, int goalY, int windowSize, int) {
    if (!searchFromUnit(unit, goalX, goalY, windowSize)) return 0;
    pathFinder->currentNode(1);
    writeFirstStep(unit);
    return 1;
}

int pursuitRequest(int unit, int goalX, int goalY, int windowSize, int) {
    if (!searchFromUnit(unit, goalX, goalY, windowSize)) return 0;
    if (pathFinder->currentNode(0) == 0) return 2;
    writeFirstStep(unit);
    return 1;
}
