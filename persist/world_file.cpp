#include "persist/world_file.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "platform/platform.h"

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
        {&game.handFull, sizeof game.handFull},
        {&game.frameCounter, sizeof game.frameCounter},
        {&game.worldSeed, sizeof game.worldSeed},
    };
}

static_assert(sizeof game.handFull == 4 && sizeof game.frameCounter == 4 && sizeof game.worldSeed == 4);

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

void writeBytes(WorldFileWriter& writer, const void* data, size_t size) {
    if (std::fwrite(data, 1, size, writer.file) != size) writer.failed = true;
    writer.written += static_cast<int64_t>(size);
}

// Pieces of the terrain block never reach past the saved cells.
bool insideTerrain(int64_t first, int64_t length) {
    return first >= 0 && length >= 0 && first + length <= worldTerrainSize();
}
}  // namespace

int64_t worldImageSize() {
    int64_t total = 0;
    for (const Block& block : worldBlocks()) total += static_cast<int64_t>(block.size);
    return total;
}

int64_t worldTerrainSize() { return static_cast<int64_t>(worldBlocks().front().size); }

bool beginWorldFile(WorldFileWriter& writer, const std::string& path, std::string& error) {
    writer = WorldFileWriter{};
    writer.path = path;
    writer.file = openTemporaryBeside(path, writer.temporaryPath);
    if (!writer.file) {
        error = "cannot create '" + path + "': " + describeErrno();
        return false;
    }
    return true;
}

void writeWorldTerrain(WorldFileWriter& writer, int64_t first, int64_t length) {
    // A piece out of order or outside the block would make a wrong image.
    if (first != writer.written || !insideTerrain(first, length)) {
        writer.failed = true;
        return;
    }
    if (length > 0) writeBytes(writer, terrain + first, static_cast<size_t>(length));
}

void writeWorldTables(WorldFileWriter& writer) {
    const std::vector<Block> blocks = worldBlocks();
    for (size_t block = 1; block < blocks.size(); ++block) writeBytes(writer, blocks[block].data, blocks[block].size);
}

bool finishWorldFile(WorldFileWriter& writer, std::string& error) {
    bool written = !writer.failed;
    if (std::fflush(writer.file) != 0) written = false;
    if (std::fclose(writer.file) != 0) written = false;
    writer.file = nullptr;
    if (!written) {
        error = "cannot write '" + writer.path + "': " + describeErrno();
        std::remove(writer.temporaryPath.c_str());
        return false;
    }
    if (writer.written != worldImageSize()) {
        error = "cannot write '" + writer.path + "': " + std::to_string(writer.written) + " bytes, not " +
                std::to_string(worldImageSize());
        std::remove(writer.temporaryPath.c_str());
        return false;
    }
    // The finished file replaces the old one in one step, so a failed save
    // never leaves a half-written world in its place.
    std::error_code renameError;
    std::filesystem::rename(writer.temporaryPath, writer.path, renameError);
    if (renameError) {
        error = "cannot write '" + writer.path + "': " + renameError.message();
        std::remove(writer.temporaryPath.c_str());
        return false;
    }
    return true;
}

bool writeWorldFile(const std::string& path, std::string& error) {
    WorldFileWriter writer;
    if (!beginWorldFile(writer, path, error)) return false;
    writeWorldTerrain(writer, 0, worldTerrainSize());
    writeWorldTables(writer);
    return finishWorldFile(writer, error);
}

bool readWorldImage(const std::string& path, std::vector<uint8_t>& image, std::string& error, int& read) {
    // The whole image is read first and checked for its exact length, so a
    // short, long or unreadable file leaves the running world as it was.
    const int64_t expected = worldImageSize();
    read = readGameFile(path, image, static_cast<size_t>(expected) + 1);
    if (read != gameFileRead) {
        error = "cannot read '" + path + "'";
        return false;
    }
    const size_t got = image.size();
    if (static_cast<int64_t>(got) != expected) {
        error = "'" + path + "' is not a world file: " +
                (static_cast<int64_t>(got) > expected ? std::string("longer than") : std::to_string(got) + " bytes, not") +
                " " + std::to_string(expected) + " bytes";
        return false;
    }
    return true;
}

void copyWorldTerrain(const std::vector<uint8_t>& image, int64_t first, int64_t length) {
    if (!insideTerrain(first, length) || static_cast<int64_t>(image.size()) != worldImageSize()) return;
    std::memcpy(terrain + first, image.data() + first, static_cast<size_t>(length));
}

void copyWorldTables(const std::vector<uint8_t>& image) {
    if (static_cast<int64_t>(image.size()) != worldImageSize()) return;
    const std::vector<Block> blocks = worldBlocks();
    size_t offset = blocks.front().size;
    for (size_t block = 1; block < blocks.size(); ++block) {
        std::memcpy(blocks[block].data, image.data() + offset, blocks[block].size);
        offset += blocks[block].size;
    }
}

bool readWorldFile(const std::string& path, std::string& error) {
    std::vector<uint8_t> image;
    int read = gameFileRead;
    if (!readWorldImage(path, image, error, read)) return false;
    copyWorldTerrain(image, 0, worldTerrainSize());
    copyWorldTables(image);
    return true;
}
