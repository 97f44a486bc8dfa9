// Cell codes of the terrain grid and the properties the path search reads.
#pragma once
#include <cstdint>

extern float terrainCost[256];

// Fills terrainCost; once at start-up.
void buildTerrainCosts();
