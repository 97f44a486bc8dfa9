// Furnishing a level once all rooms exist: stairs to the level above it, then
// chests, candelabra, coffins and fountains.
#pragma once

// Pairs of stairs up on `level` and down on `level` - 1 at the same cell;
// returns how many were placed.
int placeStairs(int level, int pairs);
// Places target + 1 pieces of `code` on floor cells of the level's rooms
// (none when target is 0); returns how many were placed.
int placeFurniture(int level, int target, int code);
// Stairs (unless it is the first level built) and furniture, in that order.
void furnishLevel(int level, bool firstLevelBuilt, int squareSide);
