// What the world commands of orv-tool share: the game over the headless
// backend and the wall-gap setting of the title menu.
#pragma once
#include <cstdint>

// The tables allocated and the world reset over the headless backend, with
// the calendar at `clock`, the pictures beside the tool or installed, and the
// wall-gap setting.
void startHeadlessGame(int64_t clock, int gapAttempts);

// --gap-attempts: the two settings of the title menu, 9600 (OLD1) and 3000
// (OLD2). False, with a message printed, for anything else.
bool parseGapAttempts(const char* text, int& gapAttempts);
