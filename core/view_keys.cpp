#include "core/blocks.h"

// No view keys yet.
void handleViewAndFileKeys() {}
