// Whole-file reads and whole-or-nothing writes.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {
GameFileReader reader = nullptr;

std::string describeErrno() { return std::strerror(errno); }

// The folder's own entry for the renamed file reaches the disk too.
bool syncFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
}  // namespace

int readFileFromDisk(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
    bytes.clear();
    // Without blocking: a pipe or a device in the file's place is opened at
    // once and then turned away as not a file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A name that is there (a file without permission, a socket) is
        // unreadable; one that is not, or a folder that cannot be entered,
        // was never opened.
        struct stat standing {};
        if (errno != ENOENT) return ::lstat(path.c_str(), &standing) == 0 ? gameFileUnreadable : gameFileUnopened;
        std::error_code error;
        const bool folder = std::filesystem::is_directory(std::filesystem::path(path).parent_path(), error);
        return folder ? gameFileNotRead : gameFileUnopened;
    }
    struct stat status {};
    bool failed = ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode);
    size_t got = 0;
    if (!failed) {
        // Room for what the file holds and one byte more, which tells the end
        // without a second read; a file that grows meanwhile gets more room.
        const auto size = static_cast<uint64_t>(std::max<off_t>(status.st_size, 0));
        bytes.resize(static_cast<size_t>(std::min<uint64_t>(size + 1, limit)));
        while (got < limit) {
            if (got == bytes.size()) bytes.resize(std::min(limit, std::max<size_t>(got * 2, 4096)));
            const ssize_t part = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (part < 0 && errno == EINTR) continue;
            if (part < 0) failed = true;
            if (part <= 0) break;
            got += static_cast<size_t>(part);
        }
    }
    ::close(fd);
    bytes.resize(failed ? 0 : got);
    return failed ? gameFileUnreadable : gameFileRead;
}

std::string readFailure(const std::string& path, int read) {
    return read == gameFileUnreadable ? "'" + path + "' is not a file that can be read" : "cannot read '" + path + "'";
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit, std::string& error) {
    // One byte past the limit tells a file of exactly `limit` bytes from a longer one.
    const size_t asked = limit == SIZE_MAX ? limit : limit + 1;
    const int read = readFileFromDisk(path, bytes, asked);
    if (read != gameFileRead) {
        error = readFailure(path, read);
        return false;
    }
    if (bytes.size() > limit) {
        bytes.clear();
        error = "'" + path + "' is longer than " + std::to_string(limit) + " bytes";
        return false;
    }
    return true;
}

bool readWholeFile(const std::string& path, std::string& text, size_t limit, std::string& error) {
    std::vector<uint8_t> bytes;
    const bool read = readWholeFile(path, bytes, limit, error);
    text.assign(bytes.begin(), bytes.end());
    return read;
}

void setGameFileReader(GameFileReader chosen) { reader = chosen; }

int readGameFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
    return reader ? reader(path, bytes, limit) : readFileFromDisk(path, bytes, limit);
}

bool beginFile(FileWriter& writer, const std::string& path, std::string& error) {
    writer = FileWriter{};
    writer.path = path;
    writer.temporaryPath = path + ".partial";
    ::unlink(writer.temporaryPath.c_str());
    // A folder under the temporary name outlives the unlink: an empty one is
    // removed, one with anything in it is left alone and said so, and the
    // file goes under a numbered name beside it, which the next write clears.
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

void failFile(FileWriter& writer, const std::string& why) {
    if (writer.failed) return;
    writer.failed = true;
    writer.reason = why;
}

void writeToFile(FileWriter& writer, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (!writer.failed && writer.fd >= 0 && done < size) {
        const ssize_t put = ::write(writer.fd, bytes + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            failFile(writer, put < 0 ? describeErrno() : "nothing written");
            break;
        }
        done += static_cast<size_t>(put);
    }
    writer.written += static_cast<int64_t>(done);
}

bool finishFile(FileWriter& writer, std::string& error) {
    if (writer.fd < 0) {
        error = "no file was begun";
        return false;
    }
    // On the disk before it takes the file's name, so a crash leaves the old
    // file or the new one, never a name on missing bytes.
    if (!writer.failed && ::fsync(writer.fd) != 0) failFile(writer, describeErrno());
    if (::close(writer.fd) != 0) failFile(writer, describeErrno());
    writer.fd = -1;
    if (!writer.failed && ::rename(writer.temporaryPath.c_str(), writer.path.c_str()) != 0)
        failFile(writer, describeErrno());
    if (writer.failed) {
        ::unlink(writer.temporaryPath.c_str());
        error = writer.reason;
        return false;
    }
    // The file is in place; a folder that cannot be synced only makes the
    // rename less durable, the write itself went through.
    syncFolderOf(writer.path);
    return true;
}

bool writeWholeFile(const std::string& path, const void* data, size_t size, std::string& error) {
    FileWriter writer;
    bool written = beginFile(writer, path, error);
    if (written) {
        writeToFile(writer, data, size);
        written = finishFile(writer, error);
    }
    if (!written) error = "cannot write '" + path + "': " + error;
    return written;
}

void removeNumberedTemporaries(const std::string& path) {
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

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
