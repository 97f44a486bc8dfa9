// The surface: a landscape on level 0 grown from a seed of its own, joined to
// level 1 by stairs. The game's random generator is never drawn from, so the
// dungeons, the party and the monsters of a world stay what they were.
#pragma once
#include <cstdint>
#include <string>

// Stairs pairs the generator lays between the surface and level 1.
inline constexpr int surfaceStairsPairs = 3;
inline constexpr int surfaceVillages = 5;

// The surface seed a world seed gives (what orv --surface uses).
uint32_t surfaceSeedOfWorld(int32_t worldSeed);

// Fills level 0 with a landscape: water, swamp, plain, desert, forests, hills
// and mountains from a height and a moisture field; five villages and a
// castle joined by roads; a grotto and two mines at the foot of mountains;
// stairs down on level 0 over floor of level 1, which becomes stairs up.
// Every village, the castle, the grotto, the mines and the stairs can be
// reached on foot from each other. A surface already there is taken away
// first, its stairs on level 1 turned back into floor. False, with the
// reason and nothing changed, when level 1 has too little free floor.
bool generateSurface(uint32_t seed, std::string& error);

// Whether level 0 holds anything at all.
bool surfaceExists();
