#include "core/blocks.h"

// The party does not act on its own yet.
void castleRest() {}
void behaviourSelfCare() {}
void behaviourSeek() {}
void behaviourMoveAndFight() {}
void regenerate() {}

#include "rules/behaviour.h"

int selfHeal(int) { return 0; }
void goToCastle(int) {}
int nearCastle(int) { return 0; }
