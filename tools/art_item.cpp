#include "tools/art.h"

// Not drawn yet.
void addItemArt(ArtSink&) {}
