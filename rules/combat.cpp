#include "rules/combat.h"

// Not written yet.
void strike(int, int) {}
void exchangeBlows(int, int) {}
void handleDeath(int) {}
void rewardKiller(int, int) {}
int useCell(int, int, int, int) { return 0; }
