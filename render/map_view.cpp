#include "core/blocks.h"

// The map view is not drawn yet.
void drawMapView() {}
