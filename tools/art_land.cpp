#include "tools/art.h"

// Not drawn yet.
void addLandArt(ArtSink&) {}
