// The path search engine: one shared object that finds a unit's next step.
#pragma once

class PathFinder {
public:
    PathFinder() = default;
};

PathFinder* createPathFinder();
void destroyPathFinder(PathFinder* finder);

// The cost table of the mark grid, built once at start-up.
void buildPathCostTables();
