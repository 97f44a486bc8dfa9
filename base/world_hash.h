// A short fingerprint of the world: every table the rules read or write and
// the game-state record. Two runs that agree on it agree on the world; the
// flight recorder keeps one every few turns so a replay can tell where it
// parted from the game it replays.
#pragma once
#include <cstdint>

// 0 before the tables exist.
uint64_t worldHash();
// The same mix over any bytes, for the pieces above.
uint64_t hashBytes(const void* data, uint64_t size, uint64_t seed);
