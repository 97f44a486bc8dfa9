#include "tools/art.h"

// Not drawn yet.
void addUnitArt(ArtSink&) {}
