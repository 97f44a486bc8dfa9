#include "tools/art.h"

// Not drawn yet.
void addScreenArt(ArtSink&) {}
