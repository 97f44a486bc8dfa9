#include "path/path_finder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "base/tables.h"
#include "base/terrain.h"

float occupancyCost[256];

namespace {
constexpr PathDirection directionTable[8] = {
    {0, 1, 1.0f},  {1, 1, 1.4142f},   {1, 0, 1.0f},  {1, -1, 1.4142f},
    {0, -1, 1.0f}, {-1, -1, 1.4142f}, {-1, 0, 1.0f}, {-1, 1, 1.4142f},
};

// The free bits of the three rows around a cell, three cells wide from x - 1,
// turned into direction bits (bit j = direction j).
constexpr uint8_t rowAboveDirections[8] = {0x00, 0x80, 0x01, 0x81, 0x02, 0x82, 0x03, 0x83};
constexpr uint8_t rowOfCellDirections[8] = {0x00, 0x40, 0x00, 0x40, 0x04, 0x44, 0x04, 0x44};
constexpr uint8_t rowBelowDirections[8] = {0x00, 0x20, 0x10, 0x30, 0x08, 0x28, 0x18, 0x38};

template <class T>
T* allocateZeroed(size_t count) {
    void* block = std::calloc(count, sizeof(T));
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
}

uint32_t floatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Costs are positive, so their bit patterns order like their values.
const uint32_t selectionBoundBits = floatBits(selectionBound);

// An open node's place in the sorted run: by cost, then the later node first.
uint64_t openKey(float cost, int node) {
    return uint64_t{floatBits(cost)} << 32 | static_cast<uint32_t>(~static_cast<uint32_t>(node));
}

int32_t nodeOfKey(uint64_t key) { return static_cast<int32_t>(~static_cast<uint32_t>(key)); }
}  // namespace

void PathFinder::prepare() {
    nodeX = allocateZeroed<int16_t>(cellsPerLevel);
    nodeY = allocateZeroed<int16_t>(cellsPerLevel);
    parent = allocateZeroed<int32_t>(cellsPerLevel);
    state = allocateZeroed<uint8_t>(cellsPerLevel);
    cost = allocateZeroed<float>(cellsPerLevel);
    localGrid = allocateZeroed<uint8_t>(cellsPerLevel);
    openKeys = allocateZeroed<uint64_t>(cellsPerLevel);
    levelSteps = allocateZeroed<LevelSteps>(levelCount);
    std::copy(std::begin(directionTable), std::end(directionTable), directions);
    ready = 0;
}

void PathFinder::release() {
    std::free(nodeX);
    std::free(nodeY);
    std::free(parent);
    std::free(state);
    std::free(cost);
    std::free(localGrid);
    std::free(openKeys);
    std::free(levelSteps);
    nodeX = nodeY = nullptr;
    parent = nullptr;
    state = localGrid = nullptr;
    cost = nullptr;
    openKeys = nullptr;
    levelSteps = nullptr;
    ready = 0;
}

void PathFinder::setMark(int x, int y, uint8_t mark) {
    localGrid[(y - originY) * windowSize + (x - originX)] = mark;
    const uint64_t bit = uint64_t{1} << x;
    freeRows[y] = mark == markFree ? freeRows[y] | bit : freeRows[y] & ~bit;
}

void PathFinder::beginSearch(int fromX, int fromY, int toX, int toY, int searchLevel, int searchWindow) {
    // A window larger than the level or without an inside, or a level that
    // does not exist, would address cells outside the tables.
    windowSize = std::clamp(searchWindow, 3, static_cast<int>(mapSize));
    level = std::clamp(searchLevel, 0, levelCount - 1);
    startX = std::clamp(fromX, 0, mapSize - 1);
    startY = std::clamp(fromY, 0, mapSize - 1);
    goalX = std::clamp(toX, 0, mapSize - 1);
    goalY = std::clamp(toY, 0, mapSize - 1);

    originX = std::min(std::max(startX - windowSize / 2, 0), mapSize - windowSize);
    originY = std::min(std::max(startY - windowSize / 2, 0), mapSize - windowSize);

    // Start and goal stay off the window's outer ring.
    auto pullInside = [this](int32_t& coordinate, int origin) {
        if (coordinate < origin + 1) coordinate = origin + 1;
        if (coordinate > origin + windowSize - 2) coordinate = origin + windowSize - 2;
    };
    pullInside(startX, originX);
    pullInside(startY, originY);
    pullInside(goalX, originX);
    pullInside(goalY, originY);

    // Nodes past nodeCount are never read, so only the marks need clearing.
    std::memset(localGrid, 0, static_cast<size_t>(windowSize) * windowSize);
    firstOpen = 0;
    for (int i = 0; i < windowSize; ++i) {
        localGrid[i] = markReached;
        localGrid[(windowSize - 1) * windowSize + i] = markReached;
        localGrid[i * windowSize] = markReached;
        localGrid[i * windowSize + windowSize - 1] = markReached;
    }
    std::fill(std::begin(freeRows), std::end(freeRows), 0);
    const uint64_t insideColumns = ((uint64_t{1} << (windowSize - 2)) - 1) << (originX + 1);
    for (int y = originY + 1; y < originY + windowSize - 1; ++y) freeRows[y] = insideColumns;

    auto insideRing = [this](int x, int y) {
        return x - originX > 0 && x - originX < windowSize - 1 && y - originY > 0 && y - originY < windowSize - 1;
    };
    for (int u = 0; u < 10; ++u) {
        const Unit& unit = units[u];
        if (!unit.active || unit.kind == 0 || unit.reserved164 != 1 || unit.level != level) continue;
        if (insideRing(unit.x, unit.y)) {
            setMark(unit.x, unit.y, markOccupied);
            markGrid[cellIndex(level, unit.x, unit.y)] = markOccupied;
        }
        if (unit.action == actionPursue && insideRing(unit.stepX, unit.stepY)) setMark(unit.stepX, unit.stepY, markStepTaken);
    }
    setMark(startX, startY, markFree);
    setMark(goalX, goalY, markFree);

    nodeX[0] = static_cast<int16_t>(startX);
    nodeY[0] = static_cast<int16_t>(startY);
    parent[0] = 0;
    state[0] = nodeOpen;
    cost[0] = 1.0f;
    current = 0;
    nodeCount = 0;
    found = searchNotFound;
    ready = 1;
    openFirst = openEnd = 0;
    openProbe = 0;
    lastOpenExpanded = 0;
}

int PathFinder::runSearch(int budget) {
    if (!ready) return runNotPrepared;
    if (startX == goalX && startY == goalY) {
        found = searchStartIsGoal;
        return runStartIsGoal;
    }
    const int64_t limit = static_cast<int64_t>(windowSize) * windowSize - 9;
    int64_t expansions = budget;
    if (nodeCount + expansions >= limit) expansions = limit - nodeCount;
    // The level's codes may have changed since the last search.
    const uint8_t* const codes = terrain + static_cast<size_t>(level) * cellsPerLevel;
    refreshLevelSteps(levelSteps[level], codes);

    // The loop works on local copies: the byte arrays could alias any field.
    const uint8_t* const masks = levelSteps[level].masks;
    int16_t* const xs = nodeX;
    int16_t* const ys = nodeY;
    int32_t* const parents = parent;
    uint8_t* const states = state;
    float* const costs = cost;
    uint8_t* const grid = localGrid;
    uint64_t* const rows = freeRows;
    uint64_t* const keys = openKeys;
    const int gridOffset = originY * windowSize + originX;
    const int stride = windowSize;
    const int targetX = goalX, targetY = goalY;
    const float freeCellCost = occupancyCost[markFree];
    int32_t count = nodeCount, here = current, first = openFirst, end = openEnd;
    int32_t probe = openProbe, lastOpen = lastOpenExpanded;
    int outcome = runOutOfBudget;

    for (int64_t round = 0; round < expansions; ++round) {
        const int x = xs[here];
        const int y = ys[here];
        const unsigned unmarked = rowAboveDirections[(rows[y + 1] >> (x - 1)) & 7] |
                                  rowOfCellDirections[(rows[y] >> (x - 1)) & 5] |
                                  rowBelowDirections[(rows[y - 1] >> (x - 1)) & 7];
        unsigned steps = unmarked & masks[y * mapSize + x];
        if (states[here] == nodeClosed && steps == 0) {
            // Expanding a closed node that adds nothing changes nothing, so
            // every remaining round selects this same node again.
            if (x == targetX && y == targetY) outcome = runReachedGoal;
            break;
        }
        const float costHere = costs[here];
        while (steps) {
            const int j = __builtin_ctz(steps);
            steps &= steps - 1;
            const int nx = x + directionTable[j].dx;
            const int ny = y + directionTable[j].dy;
            const int node = ++count;
            xs[node] = static_cast<int16_t>(nx);
            ys[node] = static_cast<int16_t>(ny);
            parents[node] = here;
            states[node] = nodeOpen;
            const float reached =
                directionTable[j].stepCost + costHere + terrainCost[codes[ny * mapSize + nx]] + freeCellCost;
            costs[node] = reached;
            grid[ny * stride + nx - gridOffset] = markReached;
            rows[ny] &= ~(uint64_t{1} << nx);
            // New nodes are dearer than the one being expanded, so they
            // mostly go at or near the end.
            const uint64_t key = openKey(reached, node);
            int slot = end++;
            for (; slot > first && keys[slot - 1] > key; --slot) keys[slot] = keys[slot - 1];
            keys[slot] = key;
        }
        lastOpen = states[here] == nodeOpen ? here : lastOpen;
        states[here] = nodeClosed;
        grid[y * stride + x - gridOffset] = markClosed;
        rows[y] &= ~(uint64_t{1} << x);

        // The open node of lowest cost within the bound, the later one on
        // equal cost; the last node added when there is none. Nodes expanded
        // as the last added leave their entry behind.
        while (first < end && states[nodeOfKey(keys[first])] != nodeOpen) ++first;
        if (first < end && (keys[first] >> 32) <= selectionBoundBits) {
            here = nodeOfKey(keys[first]);
            ++first;
        } else {
            here = count;
        }
        if (xs[here] == targetX && ys[here] == targetY) {
            outcome = runReachedGoal;
            break;
        }
    }
    nodeCount = count;
    current = here;
    openFirst = first;
    openEnd = end;
    // Each selection moves firstOpen to the lowest open node; with none
    // left it stays on the last node that was open, the last one expanded
    // while open, since only the expansion of the one open node can leave none.
    while (probe <= count && states[probe] != nodeOpen) ++probe;
    openProbe = probe;
    lastOpenExpanded = lastOpen;
    firstOpen = probe <= count ? probe : lastOpen;
    if (outcome == runReachedGoal) found = searchReachedGoal;
    return outcome;
}

int PathFinder::currentNode(int acceptAdjacent) {
    result = {nodeX[current], nodeY[current], state[current], cost[current]};
    if (acceptAdjacent == 1) return 1;
    return parent[current] != 0 ? 1 : 0;
}

int PathFinder::firstStep() {
    int node = current;
    result.cost = cost[current];
    int walked = 0;
    for (int i = 0; i < 10000; ++i) {
        if (parent[node] == 0) {
            result.x = nodeX[node];
            result.y = nodeY[node];
            result.state = state[node];
            break;
        }
        node = parent[node];
        ++walked;
    }
    return walked;
}

PathFinder* createPathFinder() {
    PathFinder* finder = new PathFinder();
    finder->prepare();
    return finder;
}

void destroyPathFinder(PathFinder* finder) {
    if (!finder) return;
    finder->release();
    delete finder;
}

void buildPathCostTables() {
    std::fill(std::begin(occupancyCost), std::end(occupancyCost), 0.0f);
    occupancyCost[markStepTaken] = 200.0f;
    occupancyCost[markOccupied] = 300.0f;
}
