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

uint32_t floatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Costs are positive, so their bit patterns order like their values.
const uint32_t selectionBoundBits = floatBits(selectionBound);

// An open node's place in the sorted run: by cost, then the later node first;
// the low bits carry the node's cell, so that taking a node needs no look
// at its coordinates. Nodes and cells are below cellsPerLevel (12 bits).
constexpr int cellBits = 12;
static_assert(cellsPerLevel <= 1 << cellBits);
constexpr uint32_t cellMask = (1u << cellBits) - 1;

uint64_t openKey(float cost, int node, int cell) {
    return uint64_t{floatBits(cost)} << 32 | (cellMask - static_cast<uint32_t>(node)) << cellBits |
           static_cast<uint32_t>(cell);
}

int32_t nodeOfKey(uint64_t key) { return static_cast<int32_t>(cellMask - (static_cast<uint32_t>(key) >> cellBits & cellMask)); }
int32_t cellOfKey(uint64_t key) { return static_cast<int32_t>(key & cellMask); }

// Into the sorted run keys[first .. end), which grows by one at the end.
void insertKey(uint64_t* keys, int32_t first, int32_t& end, uint64_t key) {
    int32_t slot = end++;
    for (; slot > first && keys[slot - 1] > key; --slot) keys[slot] = keys[slot - 1];
    keys[slot] = key;
}

// Takes the node's key out of the run, if it is there.
bool removeKey(uint64_t* keys, int32_t first, int32_t& end, int32_t node) {
    for (int32_t slot = first; slot < end; ++slot) {
        if (nodeOfKey(keys[slot]) != node) continue;
        std::copy(keys + slot + 1, keys + end, keys + slot);
        --end;
        return true;
    }
    return false;
}

int columnOf(int cell) { return static_cast<int>(static_cast<unsigned>(cell) % mapSize); }
int rowOf(int cell) { return static_cast<int>(static_cast<unsigned>(cell) / mapSize); }

// Per direction: the step in cell index, in columns, in rows, and its cost.
constexpr int cellStep[8] = {mapSize, mapSize + 1, 1, 1 - mapSize, -mapSize, -mapSize - 1, -1, mapSize - 1};
constexpr float stepCost[8] = {1.0f, 1.4142f, 1.0f, 1.4142f, 1.0f, 1.4142f, 1.0f, 1.4142f};
}  // namespace

void PathFinder::prepare() {
    levelSteps = static_cast<LevelSteps*>(std::calloc(levelCount, sizeof(LevelSteps)));
    if (!levelSteps) throw std::bad_alloc();
    nodeX = store.x;
    nodeY = store.y;
    parent = store.parent;
    state = store.state;
    cost = store.cost;
    localGrid = store.grid;
    std::copy(std::begin(directionTable), std::end(directionTable), directions);
    ready = 0;
}

void PathFinder::release() {
    std::free(levelSteps);
    nodeX = nodeY = nullptr;
    parent = nullptr;
    state = localGrid = nullptr;
    cost = nullptr;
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
    openFirst[0] = openFirst[1] = openEnd[0] = openEnd[1] = 0;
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

    const int outcome = windowSize == mapSize ? searchRounds<true>(expansions) : searchRounds<false>(expansions);
    if (outcome == runReachedGoal) found = searchReachedGoal;
    return outcome;
}

template <bool wholeLevel>
int PathFinder::searchRounds(int64_t expansions) {
    // The loop works on local copies: the byte arrays could alias any field.
    const uint8_t* const codes = terrain + static_cast<size_t>(level) * cellsPerLevel;
    const uint8_t* const masks = levelSteps[level].masks;
    uint64_t* const rows = freeRows;
    const int gridStart = originY * windowSize + originX;
    const int stride = windowSize;
    // A cell's local mark: at its own index when the window is the level.
    auto local = [gridStart, stride](int x, int y, int cell) {
        return wholeLevel ? cell : y * stride + x - gridStart;
    };
    const float freeCellCost = occupancyCost[markFree];
    int32_t count = nodeCount, here = current;
    int32_t straightFirst = openFirst[0], straightEnd = openEnd[0];
    int32_t diagonalFirst = openFirst[1], diagonalEnd = openEnd[1];
    int32_t lastOpen = lastOpenExpanded;
    int outcome = runOutOfBudget;

    int16_t* const xs = store.x;
    int16_t* const ys = store.y;
    int32_t* const parents = store.parent;
    float* const costs = store.cost;
    uint8_t* const states = store.state;
    uint64_t* const straightKeys = store.straightKeys;
    uint64_t* const diagonalKeys = store.diagonalKeys;
    uint8_t* const grid = store.grid;
    const int targetCell = goalY * mapSize + goalX;
    int cell = ys[here] * mapSize + xs[here];
    for (int64_t round = 0; round < expansions; ++round) {
        const int x = columnOf(cell);
        const int y = rowOf(cell);
        const unsigned unmarked = rowAboveDirections[(rows[y + 1] >> (x - 1)) & 7] |
                                  rowOfCellDirections[(rows[y] >> (x - 1)) & 5] |
                                  rowBelowDirections[(rows[y - 1] >> (x - 1)) & 7];
        unsigned steps = unmarked & masks[cell];
        const bool wasOpen = states[here] == nodeOpen;
        if (!wasOpen && steps == 0) {
            // Expanding a closed node that adds nothing changes nothing, so
            // every remaining round selects this same node again.
            if (cell == targetCell) outcome = runReachedGoal;
            break;
        }
        const float costHere = costs[here];
        while (steps) {
            const int j = __builtin_ctz(steps);
            steps &= steps - 1;
            const int next = cell + cellStep[j];
            const int nx = columnOf(next);
            const int ny = rowOf(next);
            const int node = ++count;
            xs[node] = static_cast<int16_t>(nx);
            ys[node] = static_cast<int16_t>(ny);
            parents[node] = here;
            states[node] = nodeOpen;
            const float reached = stepCost[j] + costHere + terrainCost[codes[next]] + freeCellCost;
            costs[node] = reached;
            grid[local(nx, ny, next)] = markReached;
            rows[ny] &= ~(uint64_t{1} << nx);
            // New nodes are dearer than the one being expanded, so they
            // mostly go at or near the end.
            const uint64_t key = openKey(reached, node, next);
            if (j & 1)
                insertKey(diagonalKeys, diagonalFirst, diagonalEnd, key);
            else
                insertKey(straightKeys, straightFirst, straightEnd, key);
        }
        lastOpen = wasOpen ? here : lastOpen;
        states[here] = nodeClosed;
        grid[local(x, y, cell)] = markClosed;
        rows[y] &= ~(uint64_t{1} << x);

        // The open node of lowest cost within the bound, the later one on
        // equal cost; the last node added when there is none. The keys from
        // first to end are exactly the open nodes.
        const uint64_t straight = straightFirst < straightEnd ? straightKeys[straightFirst] : ~uint64_t{0};
        const uint64_t diagonal = diagonalFirst < diagonalEnd ? diagonalKeys[diagonalFirst] : ~uint64_t{0};
        const uint64_t cheapest = std::min(straight, diagonal);
        if ((cheapest >> 32) <= selectionBoundBits) {
            here = nodeOfKey(cheapest);
            cell = cellOfKey(cheapest);
            if (straight < diagonal)
                ++straightFirst;
            else
                ++diagonalFirst;
        } else {
            here = count;
            cell = ys[here] * mapSize + xs[here];
            // Taken while still open, it leaves its run.
            if (states[here] == nodeOpen && !removeKey(straightKeys, straightFirst, straightEnd, here))
                removeKey(diagonalKeys, diagonalFirst, diagonalEnd, here);
        }
        if (cell == targetCell) {
            outcome = runReachedGoal;
            break;
        }
    }
    nodeCount = count;
    current = here;
    openFirst[0] = straightFirst;
    openEnd[0] = straightEnd;
    openFirst[1] = diagonalFirst;
    openEnd[1] = diagonalEnd;
    // Each selection moves firstOpen to the lowest open node; with none
    // left it stays on the last node that was open, the last one expanded
    // while open, since only the expansion of the one open node can leave none.
    int32_t probe = openProbe;
    while (probe <= count && state[probe] != nodeOpen) ++probe;
    openProbe = probe;
    lastOpenExpanded = lastOpen;
    firstOpen = probe <= count ? probe : lastOpen;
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

bool PathFinder::goalMayBeReached() {
    // Start on goal is runSearch's to answer.
    if (!ready || (startX == goalX && startY == goalY)) return true;
    LevelSteps& steps = levelSteps[level];
    refreshLevelSteps(steps, terrain + static_cast<size_t>(level) * cellsPerLevel);
    refreshRegions(steps);
    const int goalRegion = steps.region[goalY * mapSize + goalX];
    if (goalRegion == 0) return false;
    // Every node is reached through a first step from the start.
    const int start = startY * mapSize + startX;
    for (unsigned allowed = steps.masks[start]; allowed; allowed &= allowed - 1)
        if (steps.region[start + cellStep[__builtin_ctz(allowed)]] == goalRegion) return true;
    return false;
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
