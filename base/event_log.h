// The game's own account of what happened, in words: deaths, levels, loot,
// castles, purchases, saves and loads. Shown by the event log overlay;
// writing to it changes nothing in the world, the frame or the pauses.
#pragma once

inline constexpr int eventLogLines = 8;     // the newest lines kept
inline constexpr int eventLineLength = 64;  // longer lines are cut

// printf-style; the line is kept as the newest.
void logEvent(const char* format, ...) __attribute__((format(printf, 1, 2)));
// How many events were written since start or the last clear.
int eventCount();
// The back-th newest line (0 = newest); "" past what is kept.
const char* eventLine(int back);
void clearEventLog();
