/*
 * Gives all 256 entries cost 3, then raises entry 61 to 3000, a thousand times as much.
 */
#include "world/terrain.h"

float terrainCost[256];

void buildTerrainCosts() {
    for (float& cost : terrainCost) cost = 3.0f;
    terrainCost[61] = 3000.0f;
}
