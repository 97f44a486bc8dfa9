#include "world/population.h"

// Not written yet.
void createParty() {}
void assignUniqueName(int) {}
void populateMonsters() {}
