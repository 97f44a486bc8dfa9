// The one random generator of the game. A world is fixed by its seed and the
// order of draws, so every caller draws exactly where its rule says.
#pragma once
#include <cstdint>

extern uint32_t randomState;

inline void seedRandom(uint32_t seed) { randomState = seed; }

// 0..32767
inline int32_t nextRandom() {
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int32_t>((randomState >> 16) & 0x7FFF);
}

inline int32_t randomBelow(int32_t n) { return nextRandom() % n; }
