// A new world from a seed: dungeons, wall gaps, party and monsters.
#pragma once

// The world of a seed built into the emptied tables: the layout from the
// seed, the party and the monsters from the calendar time.
void newGame(int seed);

// What the title menu and orv-tool new-game do: the world emptied, the seed
// remembered, a new game built from it.
void startWorld(int seed);
