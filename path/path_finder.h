// The path search engine: one shared object that finds a unit's next step.
//
// A uniform-cost search over the 8-connected cells of one level, inside a
// square window: the open node of lowest accumulated cost is expanded next
// (on equal cost the one added later), a cell is reached at most once and
// keeps the parent and cost of the expansion that reached it first, and
// diagonal steps may cut only corners of open ground. The fields below are
// the state of the search in progress; the requests, tools and tests read
// them, only the operations write them.
//
// Every step of every walking unit is a whole search of its level, so the
// search keeps its open nodes sorted instead of looking through them at each
// expansion, finds a cell's free neighbours from bit rows and per-level step
// masks (or, searching the whole level at plain costs, keeps per cell the
// steps still free), and stops spending its budget once only re-expanding a
// closed node is left, which changes nothing. It gives the same nodes in the
// same order, with the same costs and parents, as looking through them would.
#pragma once
#include <cstdint>

#include "base/config.h"
#include "path/level_steps.h"

struct PathDirection {
    int32_t dx;
    int32_t dy;
    float stepCost;
};

// The cell reported by currentNode or firstStep.
struct PathResult {
    int32_t x;
    int32_t y;
    uint8_t state;
    float cost;
};

inline constexpr uint8_t nodeOpen = 0;
inline constexpr uint8_t nodeClosed = 9;

// Marks of the local grid.
inline constexpr uint8_t markFree = 0;
inline constexpr uint8_t markReached = 1;  // also the window's outer ring
inline constexpr uint8_t markClosed = 9;
inline constexpr uint8_t markStepTaken = 11;
inline constexpr uint8_t markOccupied = 12;

// found
inline constexpr uint8_t searchNotFound = 0;
inline constexpr uint8_t searchReachedGoal = 1;
inline constexpr uint8_t searchStartIsGoal = 3;

// runSearch
inline constexpr int runOutOfBudget = 0;
inline constexpr int runReachedGoal = 1;
inline constexpr int runStartIsGoal = 4;
inline constexpr int runNotPrepared = 5;

// Only nodes at most this dear are chosen by cost.
inline constexpr float selectionBound = 2.0f * mapSize * mapSize;

// Added to a step by the local mark of the cell stepped onto.
extern float occupancyCost[256];

// How many keys a new key moves up in one fixed step.
inline constexpr int32_t keyMoveWindow = 8;

// One sorted run of open keys, first to end, with an end marker at end.
// Taking a node moves first on; a node is added once, so a run never wraps.
// The keys from tailStart (or first, if that is later) to end are those of
// the run's dearest cost, tailCost; every key before them is cheaper.
struct OpenKeyRun {
    int32_t first, end, tailStart;
    uint32_t tailCost;
};

class PathFinder {
public:
    void prepare();
    void release();
    void beginSearch(int startX, int startY, int goalX, int goalY, int level, int windowSize);
    // 5 nothing prepared, 4 start is goal, 1 goal reached, 0 budget spent.
    int runSearch(int budget);
    // Copies the current node into result; 1 if acceptAdjacent is 1,
    // otherwise 1 only when the current node was not entered from the start.
    int currentNode(int acceptAdjacent);
    // The node entered straight from the start on the way back from the
    // current node; returns the number of parents walked back.
    int firstStep();
    // After beginSearch: false when no step of the level leads from the
    // start to the goal, so that runSearch could only spend its budget and
    // end without it (a walled-in goal, or one that cannot be entered).
    bool goalMayBeReached();

    uint8_t localMark(int x, int y) const { return localGrid[localIndex(x, y)]; }
    int localIndex(int x, int y) const { return (y - originY) * windowSize + (x - originX); }

    int16_t* nodeX = nullptr;
    int16_t* nodeY = nullptr;
    int32_t* parent = nullptr;
    uint8_t* state = nullptr;
    float* cost = nullptr;
    int32_t nodeCount = 0;  // index of the last node added
    int32_t current = 0;
    int32_t firstOpen = 0;
    uint8_t* localGrid = nullptr;  // windowSize x windowSize marks
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t windowSize = 0;
    int32_t level = 0;
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t goalX = 0;
    int32_t goalY = 0;
    uint8_t found = searchNotFound;
    uint8_t ready = 0;
    PathDirection directions[8] = {};
    PathResult result = {};

private:
    void setMark(int x, int y, uint8_t mark);
    // The rounds of runSearch; plainWholeLevel when the window is the level,
    // so that a cell's local mark sits at its own cell index, and every cell
    // that may be entered costs the same and a free mark adds nothing, so
    // that all the steps of one kind from a node cost the same.
    template <bool plainWholeLevel>
    int searchRounds(int64_t rounds);
    // Whether every code that may be entered costs the same and a free mark
    // adds nothing.
    bool plainStepCosts();
    // The taken cells as free steps, from the taken bits; and back, from the marks.
    void buildFreeSteps();
    void buildTakenRows();
    // Brings the level's step masks up to date with its codes.
    void refreshSteps();

    // The node arrays, the two runs of open keys and the local grid, held in
    // the object itself so that the search loop reaches all of them from one
    // pointer; the public arrays above point into it.
    struct NodeStore {
        int16_t x[cellsPerLevel];
        int16_t y[cellsPerLevel];
        int16_t cell[cellsPerLevel];  // y * mapSize + x
        int32_t parent[cellsPerLevel];
        float cost[cellsPerLevel];
        // The keys of the two runs, straight [0] and diagonal [1], with
        // room past the last node for the end marker and the fixed moves.
        uint64_t keys[2][cellsPerLevel + keyMoveWindow + 1];
        uint8_t state[cellsPerLevel];
        uint8_t grid[cellsPerLevel];
        // In a search of the whole level with plain costs, per cell the
        // steps from it onto cells not yet taken that its codes allow; one
        // byte more for the word that clears the top inside row's neighbours.
        uint8_t freeSteps[cellsPerLevel + 1];
    };
    NodeStore store = {};

    // Bit x of row y is clear while the local mark of (x, y) is 0.
    uint64_t takenRows[mapSize] = {};
    // Whether the last rounds kept the free steps up to date rather than
    // takenRows; the other one is stale.
    bool freeStepsKept = false;
    // The open nodes as keys (cost bits, then the node, then its cell), in
    // two sorted runs: those entered by a straight step and those entered by
    // a diagonal one. Each run grows at its dear end nearly always, as the
    // nodes are expanded cheapest first; the next node is the cheaper of the
    // two heads.
    OpenKeyRun openRuns[2] = {};
    // Every node below it is closed; it only moves forward.
    int32_t openProbe = 0;
    // The last node expanded while open: firstOpen once none is left open.
    int32_t lastOpenExpanded = 0;
    // The terrain costs last looked at, and whether every code that may be
    // entered costs the same, plainTerrainCost.
    float checkedTerrainCost[256] = {};
    bool enteredCostsAlike = false;
    float plainTerrainCost = 0.0f;
    // Per level, what its cell codes allow.
    LevelSteps* levelSteps = nullptr;
};

// The game's one finder, made by startUp.
extern PathFinder* pathFinder;

PathFinder* createPathFinder();
void destroyPathFinder(PathFinder* finder);

// The cost table of the local marks, built once at start-up.
void buildPathCostTables();
