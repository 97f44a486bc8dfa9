// The hand-drawn room templates and the staging grid that holds the one
// being placed, turned into the orientation the generator chose.
#pragma once
#include <cstdint>

#include "base/world.h"

// Templates the generator can select (0..28).
inline constexpr int templateCount = 29;

// Staged width and height of the template last sized or staged.
inline int32_t& stagedWidth = world.scratch.stagedWidth;
inline int32_t& stagedHeight = world.scratch.stagedHeight;

// Width and height as drawn, read from the template's header letters.
int templateWidth(int t);
int templateHeight(int t);
// Character of the template at column j, row i of the room ('d' floor,
// 'p' pillar, anything else rock).
char templateCell(int t, int j, int i);

// Staged size of template t under orientation r: w x h for r = 0 and 3,
// h x w for r = 1 and 2. Touches nothing else.
void templateSize(int t, int r);
// Sets the staged size, clears the staging grid and writes 1 for every floor
// and 3 for every pillar cell at its oriented position.
void stageTemplate(int t, int r);

// Staging grid values.
inline constexpr int stagedNothing = 0;
inline constexpr int stagedFloor = 1;
inline constexpr int stagedPillar = 3;
