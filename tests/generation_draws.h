// Steering the random generator in generation tests: find a seed whose next
// draws give chosen results, and tell how many draws an operation made.
#pragma once
#include <cstdint>
#include <vector>

struct Draw {
    int bound;  // randomBelow(bound) ...
    int value;  // ... must give this
};

inline uint32_t stepRandomState(uint32_t state) { return state * 214013u + 2531011u; }

// The lowest seed whose first draws are exactly `draws`; 0xFFFFFFFF if none
// below the search limit.
inline uint32_t seedGivingDraws(const std::vector<Draw>& draws, uint32_t limit = 50000000u) {
    for (uint32_t seed = 0; seed < limit; ++seed) {
        uint32_t state = seed;
        bool matches = true;
        for (const Draw& draw : draws) {
            state = stepRandomState(state);
            if (static_cast<int>((state >> 16) & 0x7FFF) % draw.bound != draw.value) {
                matches = false;
                break;
            }
        }
        if (matches) return seed;
    }
    return 0xFFFFFFFFu;
}

inline uint32_t stateAfterDraws(uint32_t seed, int count) {
    for (int i = 0; i < count; ++i) seed = stepRandomState(seed);
    return seed;
}
