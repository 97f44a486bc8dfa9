// A copy of the game's random generator that tests step through to know in
// advance what the game is about to draw, and to find a seed whose next draws
// give chosen results.
#pragma once
#include <cstdint>
#include <vector>

struct DrawReplay {
    uint32_t state;
    explicit DrawReplay(uint32_t seed) : state(seed) {}
    // The state after one more draw, without drawing.
    static uint32_t step(uint32_t state) { return state * 214013u + 2531011u; }
    int32_t next() {
        state = step(state);
        return static_cast<int32_t>((state >> 16) & 0x7FFF);
    }
    int32_t below(int32_t n) { return next() % n; }
    DrawReplay& skip(int count) {
        for (int i = 0; i < count; ++i) next();
        return *this;
    }
};

inline uint32_t stateAfterDraws(uint32_t seed, int count) { return DrawReplay(seed).skip(count).state; }

struct Draw {
    int bound;  // randomBelow(bound) ...
    int value;  // ... must give this
};

// The lowest seed whose first draws are exactly `draws`; 0xFFFFFFFF if none
// below the search limit.
inline uint32_t seedGivingDraws(const std::vector<Draw>& draws, uint32_t limit = 50000000u) {
    for (uint32_t seed = 0; seed < limit; ++seed) {
        DrawReplay replay(seed);
        bool matches = true;
        for (const Draw& draw : draws)
            if (replay.below(draw.bound) != draw.value) {
                matches = false;
                break;
            }
        if (matches) return seed;
    }
    return 0xFFFFFFFFu;
}
