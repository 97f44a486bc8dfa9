#include "tools/art.h"

// Not drawn yet.
void addStructureArt(ArtSink&) {}
