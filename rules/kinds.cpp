#include "rules/kinds.h"

// Not written yet.
int rollDice(int, int) { return 0; }
void makeCreature(int, int) {}
