// The one random generator of the game. A world is fixed by its seed and the
// order of draws, so every caller draws exactly where its rule says.
#pragma once
#include <cstdint>

extern uint32_t randomState;

inline void seedRandom(uint32_t seed) { randomState = seed; }

inline constexpr uint32_t randomMultiplier = 214013u;
inline constexpr uint32_t randomIncrement = 2531011u;

// The draw a state gives: 0..32767.
inline constexpr int32_t randomValueOf(uint32_t state) { return static_cast<int32_t>((state >> 16) & 0x7FFF); }

// 0..32767
inline int32_t nextRandom() {
    randomState = randomState * randomMultiplier + randomIncrement;
    return randomValueOf(randomState);
}

inline int32_t randomBelow(int32_t n) { return nextRandom() % n; }
