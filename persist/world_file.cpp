#include "persist/world_file.h"

#include <bit>
#include <cstring>

#include "base/tables.h"
#include "persist/world_check.h"

// The file is the tables' own bytes, and the tables are little-endian.
static_assert(std::endian::native == std::endian::little);

namespace {
// Pieces of the terrain block never reach past the saved cells.
bool insideTerrain(int64_t first, int64_t length) {
    return first >= 0 && length >= 0 && first + length <= worldTerrainSize();
}
}  // namespace

bool beginWorldFile(WorldFileWriter& writer, const std::string& path, std::string& error) {
    // What older versions left under numbered temporary names goes first.
    removeNumberedTemporaries(path);
    return beginFile(writer, path, error);
}

void writeWorldTerrain(WorldFileWriter& writer, int64_t first, int64_t length) {
    // A piece out of order or outside the block would make a wrong image.
    if (first != writer.written || !insideTerrain(first, length)) {
        failFile(writer, "terrain pieces out of order");
        return;
    }
    if (length > 0) writeToFile(writer, terrain + first, static_cast<size_t>(length));
}

void writeWorldTables(WorldFileWriter& writer) {
    for (int b = blockTerrain + 1; b < savedBlockCount; ++b)
        writeToFile(writer, worldBlocks[b].data(), static_cast<size_t>(worldBlocks[b].savedBytes));
}

bool finishWorldFile(WorldFileWriter& writer, std::string& error) {
    if (writer.fd >= 0 && !writer.failed && writer.written != worldImageSize())
        failFile(writer, std::to_string(writer.written) + " bytes, not " + std::to_string(worldImageSize()));
    return finishFile(writer, error);
}

bool writeWorldFile(const std::string& path, std::string& error) {
    WorldFileWriter writer;
    bool written = beginWorldFile(writer, path, error);
    if (written) {
        writeWorldTerrain(writer, 0, worldTerrainSize());
        writeWorldTables(writer);
        written = finishWorldFile(writer, error);
    }
    if (!written) error = "cannot write '" + path + "': " + error;
    return written;
}

bool readWorldImage(const std::string& path, std::vector<uint8_t>& image, std::string& error, int& read) {
    // The whole image is read first and checked for its exact length, so a
    // short, long or unreadable file leaves the running world as it was.
    const int64_t expected = worldImageSize();
    read = readGameFile(path, image, static_cast<size_t>(expected) + 1);
    if (read != gameFileRead) {
        error = readFailure(path, read);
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
    noteTableRewritten(blockTerrain);
    std::memcpy(terrain + first, image.data() + first, static_cast<size_t>(length));
}

void copyWorldTables(const std::vector<uint8_t>& image) {
    if (static_cast<int64_t>(image.size()) != worldImageSize()) return;
    for (int b = blockTerrain + 1; b < savedBlockCount; ++b) {
        if (worldBlocks[b].kind == BlockKind::table) noteTableRewritten(static_cast<WorldBlock>(b));
        std::memcpy(worldBlocks[b].data(), image.data() + worldBlockOffset(static_cast<WorldBlock>(b)),
                    static_cast<size_t>(worldBlocks[b].savedBytes));
    }
}

bool readWorldFile(const std::string& path, std::string& error) {
    std::vector<uint8_t> image;
    int read = gameFileRead;
    if (!readWorldImage(path, image, error, read)) return false;
    const std::string problem = checkWorldImage(image);
    if (!problem.empty()) {
        error = "'" + path + "' cannot be loaded: " + problem;
        return false;
    }
    copyWorldTerrain(image, 0, worldTerrainSize());
    copyWorldTables(image);
    return true;
}
