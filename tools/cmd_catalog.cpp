#include "tools/orv_tool.h"

int cmdCatalog(int, char** argv) { return toolError("%s is not available yet", argv[0]); }
