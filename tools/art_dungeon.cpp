#include "tools/art.h"

// Not drawn yet.
void addDungeonArt(ArtSink&) {}
