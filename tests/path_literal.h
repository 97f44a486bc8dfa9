// The path search written out plainly, step by step, with the linear scan of
// the open nodes at every expansion. The tests and the benchmark hold the
// game's engine against it; it is never built into the game.
#pragma once
#include <cstdint>
#include <vector>

#include "base/tables.h"
#include "base/terrain.h"
#include "path/path_finder.h"

// Searches for a route by repeatedly expanding the cheapest open node, with no estimate of the
// distance left to the goal. beginSearch must run first: it places a square window on the map,
// marks edges and units in localGrid, and makes the start node 0. runSearch then grows the node
// arrays from there, and its position stays in the members between calls. When it reaches the
// goal, current is the goal's node, from which currentNode and firstStep read their answers
// through the parent links. request runs the whole sequence for one unit.
struct LiteralPathSearch {
    std::vector<int16_t> nodeX = std::vector<int16_t>(cellsPerLevel);
    std::vector<int16_t> nodeY = std::vector<int16_t>(cellsPerLevel);
    std::vector<int32_t> parent = std::vector<int32_t>(cellsPerLevel);
    // 0 while a node is open, 9 once it has been expanded; a node does not reopen.
    std::vector<uint8_t> state = std::vector<uint8_t>(cellsPerLevel);
    std::vector<float> cost = std::vector<float>(cellsPerLevel);
    // Marks by window cell: 0 is free to enter, 1 is an edge or a cell already reached, 9 is
    // expanded, 11 is a cell a unit is stepping to, 12 is a cell a unit stands on.
    std::vector<uint8_t> localGrid = std::vector<uint8_t>(cellsPerLevel);
    // nodeCount is the index of the last node, not a count: it is 0 when only the start exists.
    int32_t nodeCount = 0, current = 0, firstOpen = 0;
    int32_t originX = 0, originY = 0, windowSize = 0, level = 0;
    int32_t startX = 0, startY = 0, goalX = 0, goalY = 0;
    uint8_t found = 0, ready = 0;
    int32_t resultX = 0, resultY = 0;
    uint8_t resultState = 0;
    float resultCost = 0;

    // Even directions are straight and odd ones diagonal, which runSearch and stepCost rely on.
    // The order also numbers the nodes, and so settles ties.
    static constexpr int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int dy[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr float stepCost[8] = {1.0f, 1.4142f, 1.0f, 1.4142f, 1.0f, 1.4142f, 1.0f, 1.4142f};

    static bool blocking(uint8_t c) { return c == 0 || c == 1 || c == 2 || c == 3 || c == 4 || c == 5 || c == 11 || c == 20 || c == 61; }
    // A door, code 70, is in neither list: it can be entered straight on, but prevents diagonal
    // steps past it.
    static bool openGround(uint8_t c) { return c == 10 || c == 22 || c == 60 || c == 68; }
    uint8_t code(int x, int y) const { return terrain[level * cellsPerLevel + y * mapSize + x]; }
    uint8_t& mark(int x, int y) { return localGrid[(y - originY) * windowSize + (x - originX)]; }

    void beginSearch(int sx, int sy, int gx, int gy, int lv, int ws) {
        level = lv;
        windowSize = ws;
        auto clampMap = [](int v) { return v < 0 ? 0 : v > mapSize - 1 ? mapSize - 1 : v; };
        sx = clampMap(sx), sy = clampMap(sy), gx = clampMap(gx), gy = clampMap(gy);
        // Centres the window on the start, then shifts it to lie within the map: sx 10 with ws 64
        // gives -22, raised to 0. ws must not exceed mapSize, or the origin ends up negative.
        originX = sx - ws / 2;
        originY = sy - ws / 2;
        if (originX < 0) originX = 0;
        if (originX > mapSize - ws) originX = mapSize - ws;
        if (originY < 0) originY = 0;
        if (originY > mapSize - ws) originY = mapSize - ws;
        auto inside = [ws](int v, int origin) {
            if (v < origin + 1) v = origin + 1;
            if (v > origin + ws - 2) v = origin + ws - 2;
            return v;
        };
        startX = inside(sx, originX), startY = inside(sy, originY);
        goalX = inside(gx, originX), goalY = inside(gy, originY);
        for (int i = 0; i < cellsPerLevel; ++i) nodeX[i] = nodeY[i] = 0, parent[i] = 0, state[i] = 0, cost[i] = 0;
        for (int i = 0; i < ws * ws; ++i) localGrid[i] = 0;
        firstOpen = 0;
        // The marked border stops the search from entering edge cells, so the neighbours of any
        // node stay inside the window.
        for (int i = 0; i < ws; ++i) {
            localGrid[i] = 1;
            localGrid[(ws - 1) * ws + i] = 1;
            localGrid[i * ws] = 1;
            localGrid[i * ws + ws - 1] = 1;
        }
        for (int u = 0; u < 10; ++u) {
            const Unit& unit = units[u];
            if (unit.active && unit.kind != 0 && unit.occupancyMark == 1 && unit.level == level) {
                int lx = unit.x - originX, ly = unit.y - originY;
                // Strictly inside, so a unit cannot overwrite the border or index a cell of
                // another row.
                if (0 < lx && lx < ws - 1 && 0 < ly && ly < ws - 1) {
                    mark(unit.x, unit.y) = 12;
                    markGrid[level * cellsPerLevel + unit.y * mapSize + unit.x] = 12;
                }
                if (unit.action == 1) {
                    lx = unit.stepX - originX, ly = unit.stepY - originY;
                    if (0 < lx && lx < ws - 1 && 0 < ly && ly < ws - 1) mark(unit.stepX, unit.stepY) = 11;
                }
            }
        }
        // Cleared after the units are marked, since a unit standing on the goal would otherwise
        // make it unreachable.
        mark(startX, startY) = 0;
        mark(goalX, goalY) = 0;
        nodeX[0] = static_cast<int16_t>(startX);
        nodeY[0] = static_cast<int16_t>(startY);
        parent[0] = 0;
        state[0] = 0;
        cost[0] = 1.0f;
        current = 0, nodeCount = 0, firstOpen = 0, found = 0, ready = 1;
    }

    int runSearch(int budget) {
        if (ready == 0) return 5;
        if (startX == goalX && startY == goalY) {
            found = 3;
            return 4;
        }
        int limit = windowSize * windowSize - 9;
        if (nodeCount + budget >= limit) budget = limit - nodeCount;
        for (int round = 0; round < budget; ++round) {
            for (int j = 0; j < 8; ++j) {
                int nx = nodeX[current] + dx[j], ny = nodeY[current] + dy[j];
                // A diagonal needs open ground on both cells beside it; this looks at terrain
                // alone, so units there do not matter.
                if (j % 2 == 1 && !(openGround(code(nodeX[current] + dx[j], nodeY[current])) &&
                                    openGround(code(nodeX[current], nodeY[current] + dy[j]))))
                    continue;
                if (mark(nx, ny) == 0 && !blocking(code(nx, ny))) {
                    nodeCount = nodeCount + 1;
                    nodeX[nodeCount] = static_cast<int16_t>(nx);
                    nodeY[nodeCount] = static_cast<int16_t>(ny);
                    parent[nodeCount] = current;
                    state[nodeCount] = 0;
                    // Read before the cell is marked 1. That mark also fixes cost and parent: a
                    // cheaper route found later does not replace them.
                    cost[nodeCount] = stepCost[j] + cost[current] + terrainCost[code(nx, ny)] + occupancyCost[mark(nx, ny)];
                    mark(nx, ny) = 1;
                }
            }
            state[current] = 9;
            mark(nodeX[current], nodeY[current]) = 9;
            float bound = 2.0f * mapSize * mapSize;
            // With no open node left, current becomes the last node, whose expansion adds nothing,
            // and the rounds run out to return 0.
            int selected = nodeCount;
            int lowestOpen = -1;
            for (int i = firstOpen; i <= nodeCount; ++i) {
                if (state[i] != 0) continue;
                if (lowestOpen < 0) lowestOpen = i;
                // Equal costs go to the newest node: from a start amid free cells of one code,
                // straight neighbours 1, 3, 5 and 7 tie and 7 is taken.
                if (cost[i] <= bound) {
                    bound = cost[i];
                    selected = i;
                }
            }
            if (lowestOpen >= 0) firstOpen = lowestOpen;
            current = selected;
            if (nodeX[current] == goalX && nodeY[current] == goalY) {
                found = 1;
                return 1;
            }
        }
        return 0;
    }

    int currentNode(int acceptAdjacent) {
        resultX = nodeX[current], resultY = nodeY[current], resultState = state[current], resultCost = cost[current];
        if (acceptAdjacent == 1) return 1;
        // Parent 0 means the current node is the start or was reached directly from it.
        return parent[current] != 0 ? 1 : 0;
    }

    int firstStep() {
        int pos = current;
        resultCost = cost[current];
        int walked = 0;
        for (int i = 0; i < 10000; ++i) {
            // Stops at the start's own child, the first step. For start, A, B, goal it stops at A
            // with walked 2, while resultCost remains the goal's.
            if (parent[pos] == 0) {
                resultX = nodeX[pos], resultY = nodeY[pos], resultState = state[pos];
                break;
            }
            pos = parent[pos];
            ++walked;
        }
        return walked;
    }

    // The two requests, for a unit standing at (x, y) on level; 0, 1 or 2,
    // with the step in stepX, stepY when one was written.
    int request(bool pursuit, int x, int y, int lv, int gx, int gy, int& stepX, int& stepY) {
        beginSearch(x, y, gx, gy, lv, 64);
        runSearch(64 * 64);
        // Also covers a start equal to the goal, where found is 3; the step is left unwritten.
        if (found != 1) return 0;
        if (pursuit) {
            // A pursuer whose goal is one step away gets 2 and no step.
            if (currentNode(0) == 0) return 2;
        } else {
            currentNode(1);
        }
        firstStep();
        stepX = resultX, stepY = resultY;
        return 1;
    }
};
