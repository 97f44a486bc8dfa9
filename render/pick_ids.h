// The pick ids written under clickable things, one range each; 0 is nothing.
#pragma once
#include <cstdint>

inline constexpr int32_t unitPickBase = 10000;        // + unit row
inline constexpr int32_t selectableUnitPicks = 1000;  // only rows 0..999 can be clicked
inline constexpr int32_t structurePickBase = 20000;   // + structure row
inline constexpr int32_t inventoryPickBase = 30001;   // + inventory slot 0..8
inline constexpr int32_t merchantPickBase = 30011;    // + merchant slot 0..8
inline constexpr int32_t panelPickBase = 3000000;     // + party panel line 0..6
