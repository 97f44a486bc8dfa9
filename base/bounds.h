// How far the game's counts and amounts go. A loaded world is checked
// against these bounds and play stops at them, so every world the game saves
// passes its own load check. They lie far beyond anything play reaches, and
// far from where the rules' sums and casts would overflow.
#pragma once
#include <cstdint>

inline constexpr int32_t largestCount = 1 << 30;  // experience, the rewards of a kill
// The frame counter stops here: the frames of a unit's last order and fight
// are int copies of it.
inline constexpr uint32_t lastFrame = static_cast<uint32_t>(largestCount);
inline constexpr float largestGold = 1.0e12f;     // either way: a debt is gold too
inline constexpr float largestPoints = 1.0e7f;    // hit and spell points

// Gold after a change, held inside the bounds.
inline float boundedGold(float gold) {
    return gold > largestGold ? largestGold : gold < -largestGold ? -largestGold : gold;
}
