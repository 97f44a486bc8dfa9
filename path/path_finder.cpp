#include "path/path_finder.h"

PathFinder* createPathFinder() { return new PathFinder(); }
void destroyPathFinder(PathFinder* finder) { delete finder; }
void buildPathCostTables() {}
