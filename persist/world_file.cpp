#include "persist/world_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "persist/world_check.h"
#include "platform/platform.h"

// The file is the tables' own bytes, and the tables are little-endian.
static_assert(std::endian::native == std::endian::little);

namespace {
std::string describeErrno() { return std::strerror(errno); }

// The slot's own temporary name beside it. What an earlier save left under
// it, or under the numbered names older versions used, goes first.
void removeStaleTemporaries(const std::string& path, const std::string& temporaryPath) {
    ::unlink(temporaryPath.c_str());
    const std::filesystem::path target(path);
    const std::string prefix = target.filename().string() + ".partial";
    std::error_code error;
    std::filesystem::directory_iterator entry(target.parent_path().empty() ? "." : target.parent_path(), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            name.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
            ::unlink(entry->path().c_str());
    }
}

void fail(WorldFileWriter& writer, const std::string& why) {
    if (writer.failed) return;
    writer.failed = true;
    writer.reason = why;
}

void writeBytes(WorldFileWriter& writer, const void* data, size_t size) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (!writer.failed && done < size) {
        const ssize_t put = ::write(writer.fd, bytes + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            fail(writer, put < 0 ? describeErrno() : "nothing written");
            break;
        }
        done += static_cast<size_t>(put);
    }
    writer.written += static_cast<int64_t>(done);
}

// The folder's own entry for the renamed file reaches the disk too.
bool syncFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Pieces of the terrain block never reach past the saved cells.
bool insideTerrain(int64_t first, int64_t length) {
    return first >= 0 && length >= 0 && first + length <= worldTerrainSize();
}
}  // namespace

bool beginWorldFile(WorldFileWriter& writer, const std::string& path, std::string& error) {
    writer = WorldFileWriter{};
    writer.path = path;
    writer.temporaryPath = path + ".partial";
    removeStaleTemporaries(path, writer.temporaryPath);
    // A folder under the temporary name outlives the unlink: an empty one is
    // removed, one with anything in it is left alone and said so, and the
    // save goes under a numbered name beside it, which the next save clears.
    struct stat standing {};
    if (::lstat(writer.temporaryPath.c_str(), &standing) == 0 && S_ISDIR(standing.st_mode) &&
        ::rmdir(writer.temporaryPath.c_str()) != 0) {
        writer.notice = "'" + std::filesystem::path(writer.temporaryPath).filename().string() +
                        "' is a folder, not a file; left alone";
        writer.temporaryPath += std::to_string(::getpid());
    }
    // Exclusive: whatever stands under the name now (a folder, a pipe) is not
    // written through.
    writer.fd = ::open(writer.temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (writer.fd < 0) {
        error = describeErrno();
        return false;
    }
    return true;
}

void writeWorldTerrain(WorldFileWriter& writer, int64_t first, int64_t length) {
    // A piece out of order or outside the block would make a wrong image.
    if (first != writer.written || !insideTerrain(first, length)) {
        fail(writer, "terrain pieces out of order");
        return;
    }
    if (length > 0) writeBytes(writer, terrain + first, static_cast<size_t>(length));
}

void writeWorldTables(WorldFileWriter& writer) {
    for (int b = blockTerrain + 1; b < savedBlockCount; ++b)
        writeBytes(writer, worldBlocks[b].data(), static_cast<size_t>(worldBlocks[b].savedBytes));
}

bool finishWorldFile(WorldFileWriter& writer, std::string& error) {
    if (writer.fd < 0) {
        error = "no file was begun";
        return false;
    }
    if (!writer.failed && writer.written != worldImageSize())
        fail(writer, std::to_string(writer.written) + " bytes, not " + std::to_string(worldImageSize()));
    // On the disk before it takes the slot's name, so a crash leaves the old
    // world or the new one, never a name on missing bytes.
    if (!writer.failed && ::fsync(writer.fd) != 0) fail(writer, describeErrno());
    if (::close(writer.fd) != 0) fail(writer, describeErrno());
    writer.fd = -1;
    if (!writer.failed && ::rename(writer.temporaryPath.c_str(), writer.path.c_str()) != 0) fail(writer, describeErrno());
    if (writer.failed) {
        ::unlink(writer.temporaryPath.c_str());
        error = writer.reason;
        return false;
    }
    // The file is in place; a folder that cannot be synced only makes the
    // rename less durable, the save itself went through.
    syncFolderOf(writer.path);
    return true;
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
        error = read == gameFileUnreadable ? "'" + path + "' is not a file that can be read" : "cannot read '" + path + "'";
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
    for (int b = blockTerrain + 1; b < savedBlockCount; ++b)
        std::memcpy(worldBlocks[b].data(), image.data() + worldBlockOffset(static_cast<WorldBlock>(b)),
                    static_cast<size_t>(worldBlocks[b].savedBytes));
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
