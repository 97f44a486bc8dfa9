#include "persist/save_slots.h"

#include "platform/platform.h"

int64_t terrainChunkLength(int64_t first, int64_t cells) {
    return first + saveChunkSize < cells ? saveChunkSize : cells - first - 1;
}

std::string slotFilePath(int slot) { return saveDirectory() + "/" + std::to_string(slot) + ".map"; }
