#include "world/generator.h"

// Not written yet.
int roomCount = 0;
void generateDungeons(int, int, int, int, int, int) {}
void openWallGaps() {}
