#include "tools/orv_tool.h"

int cmdNewGame(int, char** argv) { return toolError("%s is not available yet", argv[0]); }
