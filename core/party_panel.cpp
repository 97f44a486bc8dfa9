#include "core/blocks.h"

// The status lines and the party panel are not drawn yet.
void drawStatusAndPanel() {}
void mapSelectionBlock() {}
