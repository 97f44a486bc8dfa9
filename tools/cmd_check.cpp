// orv-tool check: whether a slot file may be loaded, and if not, the first
// field that is wrong with it.
#include <cstdio>
#include <string>
#include <vector>

#include "persist/world_check.h"
#include "persist/world_file.h"
#include "platform/platform.h"
#include "tools/orv_tool.h"

int cmdCheck(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') return toolError("check needs one world FILE");
    const std::string path = argv[1];
    std::vector<uint8_t> image;
    std::string error;
    int read = gameFileRead;
    if (!readWorldImage(path, image, error, read)) return toolError("%s", error.c_str());
    const std::string problem = checkWorldImage(image);
    if (!problem.empty()) return toolError("'%s' cannot be loaded: %s", path.c_str(), problem.c_str());
    std::printf("%s: a whole world\n", path.c_str());
    return 0;
}
