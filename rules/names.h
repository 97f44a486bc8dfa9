// Display names: party members' three-syllable names, kinds, structures,
// scroll labels.
#pragma once

extern char nameBuffer[256];

// How many syllables each of the three tables holds.
inline constexpr int firstSyllableCount = 76;
inline constexpr int middleSyllableCount = 39;
inline constexpr int lastSyllableCount = 54;

// Writes the unit's name into nameBuffer (unchanged if an index is out of range).
void composeName(int unit);
// Kind 1 answers with nameBuffer itself: compose the member's name first.
const char* unitKindName(int kind);
const char* structureKindName(int kind);
// The label is a unit's homeLabel byte; 255 reads as -1.
const char* homeLabelName(int label);
