#include "core/blocks.h"

// The party does not act on its own yet.
void castleRest() {}
void behaviourSelfCare() {}
void behaviourSeek() {}
void behaviourMoveAndFight() {}
void regenerate() {}
