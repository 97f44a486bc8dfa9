// Display names: party members' three-syllable names, kinds, structures,
// scroll labels.
#pragma once

extern char nameBuffer[256];

// Writes the unit's name into nameBuffer (unchanged if an index is out of range).
void composeName(int unit);
const char* unitKindName(int kind);
const char* structureKindName(int kind);
const char* homeLabelName(int label);
