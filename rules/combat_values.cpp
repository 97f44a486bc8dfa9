#include "rules/combat_values.h"

// Not written yet.
float weaponScore(int) { return 0.3f; }
float armourScore(int) { return 0.05f; }
int unitAtPointer() { return 0; }
