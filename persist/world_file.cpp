#include "persist/world_file.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/config.h"
#include "core/game_state.h"
#include "core/world.h"

// The file is the tables' own bytes, and the tables are little-endian.
static_assert(std::endian::native == std::endian::little);

namespace {
struct Block {
    void* data;
    size_t size;
};

// The blocks of a world file in file order. The terrain block stops one cell
// short of the grid: the last cell of level 9 has never been part of a save.
std::vector<Block> worldBlocks() {
    return {
        {terrain, static_cast<size_t>(levelCount) * cellsPerLevel - 1},
        {units, sizeof(Unit) * unitCapacity},
        {firstRoomOfLevel, sizeof(int32_t) * levelCount},
        {roomEndOfLevel, sizeof(int32_t) * levelCount},
        {rooms, sizeof(Room) * roomCapacity},
        {structures, sizeof(Structure) * structureCapacity},
        {items, sizeof(Item) * itemCapacity},
        {&handFull, sizeof handFull},
        {&frameCounter, sizeof frameCounter},
        {&worldSeed, sizeof worldSeed},
    };
}

static_assert(sizeof handFull == 4 && sizeof frameCounter == 4 && sizeof worldSeed == 4);

std::string describeErrno() { return std::strerror(errno); }

// A name beside the target that nobody else holds, opened exclusively.
std::FILE* openTemporaryBeside(const std::string& path, std::string& temporaryPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = path + ".partial" + (attempt ? std::to_string(attempt) : std::string());
        if (std::FILE* file = std::fopen(temporaryPath.c_str(), "wbx")) return file;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}
}  // namespace

int64_t worldImageSize() {
    int64_t total = 0;
    for (const Block& block : worldBlocks()) total += static_cast<int64_t>(block.size);
    return total;
}

bool writeWorldFile(const std::string& path, std::string& error) {
    std::string temporaryPath;
    std::FILE* file = openTemporaryBeside(path, temporaryPath);
    if (!file) {
        error = "cannot create '" + path + "': " + describeErrno();
        return false;
    }
    bool written = true;
    for (const Block& block : worldBlocks())
        if (std::fwrite(block.data, 1, block.size, file) != block.size) written = false;
    if (std::fflush(file) != 0) written = false;
    if (std::fclose(file) != 0) written = false;
    if (!written) {
        error = "cannot write '" + path + "': " + describeErrno();
        std::remove(temporaryPath.c_str());
        return false;
    }
    // The finished file replaces the old one in one step, so a failed save
    // never leaves a half-written world in its place.
    std::error_code renameError;
    std::filesystem::rename(temporaryPath, path, renameError);
    if (renameError) {
        error = "cannot write '" + path + "': " + renameError.message();
        std::remove(temporaryPath.c_str());
        return false;
    }
    return true;
}

bool readWorldFile(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot read '" + path + "': " + describeErrno();
        return false;
    }
    // The whole image is read first and checked for its exact length, so a
    // short, long or unreadable file leaves the running world as it was.
    const int64_t expected = worldImageSize();
    std::vector<uint8_t> image(static_cast<size_t>(expected) + 1);
    size_t got = std::fread(image.data(), 1, image.size(), file);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "cannot read '" + path + "'";
        return false;
    }
    if (static_cast<int64_t>(got) != expected) {
        error = "'" + path + "' is not a world file: " +
                (static_cast<int64_t>(got) > expected ? std::string("longer than") : std::to_string(got) + " bytes, not") +
                " " + std::to_string(expected) + " bytes";
        return false;
    }
    size_t offset = 0;
    for (const Block& block : worldBlocks()) {
        std::memcpy(block.data, image.data() + offset, block.size);
        offset += block.size;
    }
    return true;
}
