// Character levels: the experience each one needs, and the rise itself
// (advanceLevels in core/blocks.h).
#pragma once
#include <cstdint>

inline constexpr int xpTableSize = 37;
inline constexpr int highestCharacterLevel = 15;

// Entry n: the experience needed for character level n.
extern const int32_t xpTable[xpTableSize];

// The experience a unit of this character level needs for its next level,
// as the status line shows it.
int32_t nextLevelThreshold(int xpLevel);
