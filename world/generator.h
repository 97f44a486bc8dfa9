// Grows the dungeon levels of a new world from the current random state.
#pragma once

extern int roomCount;

void generateDungeons(int centreX, int centreY, int firstLevel, int levelsToBuild, int squareSide,
                      int attachPasses);

// Opens single wall cells that stand between two open cells.
void openWallGaps();
