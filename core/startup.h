// Start-up and shut-down of the world tables, and the emptying of the world
// before every new game.
#pragma once

void startUp();
void resetWorld();
void shutDown();

// Settings and game state back to their initial values, the tables allocated
// and the world emptied: what a run without a window starts from.
void startUpFresh();
