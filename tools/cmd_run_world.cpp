// The world files of orv-tool run.
#include "tools/orv_tool.h"
#include "tools/run_options.h"

int prepareRunWorld() {
    if (!runOptions.saveWorldPath.empty() || !runOptions.loadWorldPath.empty())
        return toolError("world files are not available yet");
    return 0;
}

void runAfterStartUp() {}
void runAfterLoop() {}
