#include "rules/names.h"

// Not written yet.
char nameBuffer[256];
void composeName(int) {}
const char* unitKindName(int) { return "None"; }
const char* structureKindName(int) { return "None"; }
const char* homeLabelName(int) { return "None"; }
