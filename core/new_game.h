// A new world from a seed: dungeons, wall gaps, party and monsters.
#pragma once

void newGame(int seed);
