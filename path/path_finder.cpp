#include "path/path_finder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "base/tables.h"
#include "base/terrain.h"

float occupancyCost[256];
PathFinder* pathFinder = nullptr;

namespace {
constexpr PathDirection directionTable[8] = {
    {0, 1, 1.0f},  {1, 1, 1.4142f},   {1, 0, 1.0f},  {1, -1, 1.4142f},
    {0, -1, 1.0f}, {-1, -1, 1.4142f}, {-1, 0, 1.0f}, {-1, 1, 1.4142f},
};

// What the search loop looks up, in one table so that one base address
// reaches all of it.
struct StepTables {
    // The taken bits of the three rows around a cell, three cells wide from
    // x - 1, turned into the directions of the free ones (bit j = direction j).
    uint8_t freeAbove[8], freeOwn[8], freeBelow[8];
    // The reverse: per set of direction bits, the three-cell patterns from
    // x - 1 of the cells they step onto in the row above, the cell's own row
    // (with the cell itself, closed by its expansion) and the row below.
    uint8_t takenAbove[256], takenOwn[256], takenBelow[256];
    // Per direction: the step in cell index.
    int32_t cellStep[8];
};
constexpr StepTables stepTables = [] {
    StepTables tables{};
    auto rowOf = [&](int j, auto& above, auto& own, auto& below) -> uint8_t& {
        const int dy = directionTable[j].dy;
        return dy > 0 ? above : dy < 0 ? below : own;
    };
    for (int j = 0; j < 8; ++j) {
        const unsigned bit = 1u << (directionTable[j].dx + 1);
        tables.cellStep[j] = stepInCells[j];
        for (unsigned taken = 0; taken < 8; ++taken) {
            if (taken & bit) continue;
            uint8_t& free = rowOf(j, tables.freeAbove[taken], tables.freeOwn[taken], tables.freeBelow[taken]);
            free = static_cast<uint8_t>(free | 1u << j);
        }
    }
    for (unsigned steps = 0; steps < 256; ++steps) {
        tables.takenOwn[steps] = 2;
        for (int j = 0; j < 8; ++j) {
            if (!(steps >> j & 1)) continue;
            uint8_t& taken = rowOf(j, tables.takenAbove[steps], tables.takenOwn[steps], tables.takenBelow[steps]);
            taken = static_cast<uint8_t>(taken | 1u << (directionTable[j].dx + 1));
        }
    }
    return tables;
}();

// The builtin rather than std::bit_cast, which the web build's library lacks.
constexpr uint32_t floatBits(float value) { return __builtin_bit_cast(uint32_t, value); }

// Costs are positive, so their bit patterns order like their values.
constexpr uint32_t selectionBoundBits = floatBits(selectionBound);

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
float costOfKey(uint64_t key) { return __builtin_bit_cast(float, static_cast<uint32_t>(key >> 32)); }

// Past the last key of a run: dearer than any key, so that the head of an
// empty run is never the cheaper one.
constexpr uint64_t noKey = ~uint64_t{0};

// Puts the key of a node later than any in the run into it. Among keys of
// equal cost a later node goes first, so the key goes before those of its
// cost already there. As the nodes are expanded cheapest first, that cost
// is nearly always the run's dearest, and the key goes at the start of the
// tail, or at the end for a dearer cost. Ties are many and their number
// varies, so the keys from there on move up as one fixed window: a loop
// over them would leave the processor to guess where it ends.
[[gnu::always_inline]] inline void insertKey(uint64_t* keys, OpenKeyRun& run, uint64_t key) {
    const auto keyCost = static_cast<uint32_t>(key >> 32);
    int32_t slot;
    if (keyCost >= run.tailCost) [[likely]] {
        // By arithmetic: a branch on whether the cost is dearer would be
        // guessed wrong as often as not.
        const int32_t tiesStart = std::max(run.tailStart, run.first);
        const int32_t dearer = -static_cast<int32_t>(keyCost > run.tailCost);
        slot = tiesStart + ((run.end - tiesStart) & dearer);
        run.tailStart = slot;
        run.tailCost = keyCost;
    } else {
        // Cheaper than the tail: its place is found by looking.
        for (slot = run.end; slot > run.first && keys[slot - 1] > key; --slot) {
        }
        run.tailStart = std::max(run.tailStart, run.first) + 1;
    }
    // The window takes the end marker along.
    if (run.end - slot < keyMoveWindow) [[likely]] {
        // Four pairs of keys, held in registers between their loads and stores.
        using KeyPair [[gnu::vector_size(16)]] = uint64_t;
        static_assert(keyMoveWindow == 8);
        KeyPair first, second, third, fourth;
        std::memcpy(&first, keys + slot, sizeof first);
        std::memcpy(&second, keys + slot + 2, sizeof second);
        std::memcpy(&third, keys + slot + 4, sizeof third);
        std::memcpy(&fourth, keys + slot + 6, sizeof fourth);
        std::memcpy(keys + slot + 1, &first, sizeof first);
        std::memcpy(keys + slot + 3, &second, sizeof second);
        std::memcpy(keys + slot + 5, &third, sizeof third);
        std::memcpy(keys + slot + 7, &fourth, sizeof fourth);
    } else {
        std::memmove(keys + slot + 1, keys + slot, static_cast<size_t>(run.end - slot + 1) * sizeof *keys);
    }
    keys[slot] = key;
    ++run.end;
}

// Takes the node's key out of the run, if it is there; true if it was.
bool removeKey(uint64_t* keys, OpenKeyRun& run, int32_t node) {
    for (int32_t slot = run.first; slot < run.end; ++slot) {
        if (nodeOfKey(keys[slot]) != node) continue;
        std::copy(keys + slot + 1, keys + run.end + 1, keys + slot);
        --run.end;
        const int32_t tailStart = std::max(run.tailStart, run.first);
        if (slot < tailStart) run.tailStart = tailStart - 1;
        return true;
    }
    return false;
}

int columnOf(int cell) { return static_cast<int>(static_cast<unsigned>(cell) % mapSize); }
int rowOf(int cell) { return static_cast<int>(static_cast<unsigned>(cell) / mapSize); }

// Per direction: the step in cell index.
constexpr const int32_t (&cellStep)[8] = stepTables.cellStep;

// A cell is taken: no step from the cells around it leads onto it any more.
// Those cells lie in three rows of three from (x - 1, y - 1); each row is
// cleared as one word of four, whose last byte stays as it is.
constexpr auto takenRowMasks = [] {
    std::array<uint32_t, 3> rows{~0u, ~0u, ~0u};
    for (int j = 0; j < 8; ++j) {
        // The cell that steps onto this one in direction j.
        const int dx = -directionTable[j].dx, dy = -directionTable[j].dy;
        rows[static_cast<size_t>(dy + 1)] &= ~((1u << j) << (8 * (dx + 1)));
    }
    return rows;
}();
[[gnu::always_inline]] inline void takeCell(uint8_t* freeSteps, int cell) {
    for (int row = 0; row < 3; ++row) {
        uint8_t* const from = freeSteps + cell + (row - 1) * mapSize - 1;
        uint32_t word;
        std::memcpy(&word, from, sizeof word);
        word &= takenRowMasks[static_cast<size_t>(row)];
        std::memcpy(from, &word, sizeof word);
    }
}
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
    localGrid[localIndex(x, y)] = mark;
    const uint64_t bit = uint64_t{1} << x;
    takenRows[y] = mark == markFree ? takenRows[y] & ~bit : takenRows[y] | bit;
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
    // In locals: the marks are bytes, which may alias any member.
    uint8_t* const grid = localGrid;
    const int side = windowSize;
    std::memset(grid, 0, static_cast<size_t>(side) * side);
    firstOpen = 0;
    std::memset(grid, markReached, static_cast<size_t>(side));
    std::memset(grid + (side - 1) * side, markReached, static_cast<size_t>(side));
    for (int i = 1; i < side - 1; ++i) grid[i * side] = grid[i * side + side - 1] = markReached;
    // The states of nodes yet to be added are read as open.
    std::memset(state, nodeOpen, cellsPerLevel);
    std::fill(std::begin(takenRows), std::end(takenRows), ~uint64_t{0});
    const uint64_t insideColumns = ((uint64_t{1} << (windowSize - 2)) - 1) << (originX + 1);
    for (int y = originY + 1; y < originY + windowSize - 1; ++y) takenRows[y] = ~insideColumns;

    auto insideRing = [this](int x, int y) {
        return x - originX > 0 && x - originX < windowSize - 1 && y - originY > 0 && y - originY < windowSize - 1;
    };
    for (int u = 0; u < 10; ++u) {
        const Unit& unit = units[u];
        if (!unit.active || unit.kind == 0 || unit.occupancyMark != 1 || unit.level != level) continue;
        if (insideRing(unit.x, unit.y)) {
            setMark(unit.x, unit.y, markOccupied);
            markGrid[cellIndex(level, unit.x, unit.y)] = markOccupied;
        }
        if (unit.action == actionPursue && insideRing(unit.stepX, unit.stepY)) setMark(unit.stepX, unit.stepY, markStepTaken);
    }
    setMark(startX, startY, markFree);
    setMark(goalX, goalY, markFree);

    store.cell[0] = static_cast<int16_t>(startY * mapSize + startX);
    nodeX[0] = static_cast<int16_t>(startX);
    nodeY[0] = static_cast<int16_t>(startY);
    parent[0] = 0;
    state[0] = nodeOpen;
    cost[0] = 1.0f;
    current = 0;
    nodeCount = 0;
    found = searchNotFound;
    ready = 1;
    openRuns[0] = openRuns[1] = OpenKeyRun{};
    store.keys[0][0] = store.keys[1][0] = noKey;
    openProbe = 0;
    lastOpenExpanded = 0;
    freeStepsKept = false;
}

void PathFinder::refreshSteps() {
    // Free steps built from the old masks are stale; the taken cells they
    // held are in the marks.
    if (refreshLevelSteps(levelSteps[level], terrain + static_cast<size_t>(level) * cellsPerLevel) && freeStepsKept) {
        buildTakenRows();
        freeStepsKept = false;
    }
}

void PathFinder::buildFreeSteps() {
    std::memcpy(store.freeSteps, levelSteps[level].masks, sizeof levelSteps[level].masks);
    // The start is taken by its expansion, the first of all, before any
    // steps are looked at.
    if (store.state[0] == nodeOpen) takeCell(store.freeSteps, store.cell[0]);
    for (int y = 1; y < mapSize - 1; ++y)
        for (uint64_t taken = takenRows[y] & innerColumns; taken; taken &= taken - 1)
            takeCell(store.freeSteps, y * mapSize + __builtin_ctzll(taken));
}

void PathFinder::buildTakenRows() {
    // Only a search of the whole level keeps its free steps instead, and
    // there a cell is taken exactly when its mark is not free.
    for (int y = 0; y < mapSize; ++y) {
        uint64_t row = 0;
        for (int x = 0; x < mapSize; ++x) row |= uint64_t{store.grid[y * mapSize + x] != markFree} << x;
        takenRows[y] = row;
    }
}

bool PathFinder::plainStepCosts() {
    if (std::memcmp(checkedTerrainCost, terrainCost, sizeof checkedTerrainCost) != 0) {
        std::memcpy(checkedTerrainCost, terrainCost, sizeof checkedTerrainCost);
        enteredCostsAlike = true;
        bool first = true;
        for (int code = 0; code < 256; ++code) {
            if (isBlockingCode(code)) continue;
            if (first) plainTerrainCost = terrainCost[code];
            enteredCostsAlike = enteredCostsAlike && floatBits(terrainCost[code]) == floatBits(plainTerrainCost);
            first = false;
        }
    }
    // Adding a zero leaves the positive costs as they are.
    return enteredCostsAlike && floatBits(occupancyCost[markFree]) == 0;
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
    refreshSteps();

    const bool plainWholeLevel = windowSize == mapSize && plainStepCosts();
    if (plainWholeLevel && !freeStepsKept) buildFreeSteps();
    if (!plainWholeLevel && freeStepsKept) buildTakenRows();
    freeStepsKept = plainWholeLevel;
    const int outcome = plainWholeLevel ? searchRounds<true>(expansions) : searchRounds<false>(expansions);
    if (outcome == runReachedGoal) found = searchReachedGoal;
    return outcome;
}

template <bool plainWholeLevel>
int PathFinder::searchRounds(int64_t expansions) {
    // The loop keeps its state in locals, and reads of each node only its
    // parent, cost and cell, the taken bits and the keys.
    const uint8_t* const codes = terrain + static_cast<size_t>(level) * cellsPerLevel;
    const uint8_t* const masks = levelSteps[level].masks;
    const float freeCellCost = occupancyCost[markFree];
    const float enteredCost = plainTerrainCost;
    const int targetCell = goalY * mapSize + goalX;
    NodeStore& nodes = store;
    int32_t count = nodeCount, here = current;
    OpenKeyRun runs[2] = {openRuns[0], openRuns[1]};
    int32_t lastOpen = lastOpenExpanded;
    int outcome = runOutOfBudget;
    // A cell's local mark: at its own index when the window is the level.
    const int gridStart = originY * windowSize + originX;
    const int stride = windowSize;
    auto local = [gridStart, stride](int cell) {
        return plainWholeLevel ? cell : rowOf(cell) * stride + columnOf(cell) - gridStart;
    };

    const StepTables& tables = stepTables;
    // The steps from a cell onto free cells that its codes allow.
    auto stepsFrom = [&](int from) -> unsigned {
        if constexpr (plainWholeLevel) return nodes.freeSteps[from];
        const int shift = columnOf(from) - 1, y = rowOf(from);
        return (tables.freeAbove[(takenRows[y + 1] >> shift) & 7] | tables.freeOwn[(takenRows[y] >> shift) & 7] |
                tables.freeBelow[(takenRows[y - 1] >> shift) & 7]) &
               masks[from];
    };
    // Expanding a closed node that adds nothing changes nothing, so every
    // remaining round would select this same node again.
    auto closedAndDone = [&](int from, bool open) { return !open && stepsFrom(from) == 0; };

    int cell = nodes.cell[here];
    float costHere = nodes.cost[here];
    bool hereOpen = nodes.state[here] == nodeOpen;
    if (expansions > 0 && closedAndDone(cell, hereOpen)) {
        expansions = 0;
        if (cell == targetCell) outcome = runReachedGoal;
    }
    for (int64_t round = 0; round < expansions; ++round) {
        const unsigned steps = stepsFrom(cell);
        if constexpr (!plainWholeLevel) {
            // The cells stepped onto and the cell itself are taken now.
            const int shift = columnOf(cell) - 1;
            const int y = rowOf(cell);
            takenRows[y + 1] |= uint64_t{tables.takenAbove[steps]} << shift;
            takenRows[y] |= uint64_t{tables.takenOwn[steps]} << shift;
            takenRows[y - 1] |= uint64_t{tables.takenBelow[steps]} << shift;
        }

        // Straight steps (even directions) and diagonal ones each go to
        // their own run; with plain costs every step of one kind from here
        // costs the same.
        const float stepBase[2] = {directionTable[0].stepCost + costHere, directionTable[1].stepCost + costHere};
        const float plainReached[2] = {stepBase[0] + enteredCost, stepBase[1] + enteredCost};
        for (unsigned added = steps; added; added &= added - 1) {
            const int j = __builtin_ctz(added);
            const int kind = j & 1;
            const int next = cell + cellStep[j];
            const int node = ++count;
            const float reached = plainWholeLevel ? plainReached[kind] : stepBase[kind] + terrainCost[codes[next]] + freeCellCost;
            nodes.parent[node] = here;
            nodes.cost[node] = reached;
            nodes.cell[node] = static_cast<int16_t>(next);
            nodes.x[node] = static_cast<int16_t>(columnOf(next));
            nodes.y[node] = static_cast<int16_t>(rowOf(next));
            nodes.grid[local(next)] = markReached;
            if constexpr (plainWholeLevel) takeCell(nodes.freeSteps, next);
            insertKey(nodes.keys[kind], runs[kind], openKey(reached, node, next));
        }
        lastOpen = hereOpen ? here : lastOpen;
        nodes.state[here] = nodeClosed;
        nodes.grid[local(cell)] = markClosed;

        // The open node of lowest cost within the bound, the later one on
        // equal cost; the last node added when there is none. The keys from
        // first to end are exactly the open nodes.
        const uint64_t straight = nodes.keys[0][runs[0].first];
        const uint64_t diagonal = nodes.keys[1][runs[1].first];
        const bool straightCheaper = straight < diagonal;
        const uint64_t cheapest = straightCheaper ? straight : diagonal;
        if ((cheapest >> 32) <= selectionBoundBits) [[likely]] {
            here = nodeOfKey(cheapest);
            cell = cellOfKey(cheapest);
            costHere = costOfKey(cheapest);
            hereOpen = true;
            runs[0].first += straightCheaper;
            runs[1].first += !straightCheaper;
        } else {
            here = count;
            cell = nodes.cell[here];
            costHere = nodes.cost[here];
            hereOpen = nodes.state[here] == nodeOpen;
            // Taken while still open, it leaves its run.
            if (hereOpen && !removeKey(nodes.keys[0], runs[0], here)) removeKey(nodes.keys[1], runs[1], here);
            if (cell != targetCell && round + 1 < expansions && closedAndDone(cell, hereOpen)) break;
        }
        if (cell == targetCell) {
            outcome = runReachedGoal;
            break;
        }
    }
    nodeCount = count;
    current = here;
    openRuns[0] = runs[0];
    openRuns[1] = runs[1];

    // Each selection moves firstOpen to the lowest open node; with none
    // left it stays on the last node that was open, the last one expanded
    // while open, since only the expansion of the one open node can leave none.
    const void* const open = std::memchr(nodes.state + openProbe, nodeOpen, static_cast<size_t>(count + 1 - openProbe));
    const int32_t probe = open ? static_cast<int32_t>(static_cast<const uint8_t*>(open) - nodes.state) : count + 1;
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
    refreshSteps();
    LevelSteps& steps = levelSteps[level];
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
