// Whole-file reads of what the game loads.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace {
GameFileReader reader = nullptr;
}  // namespace

void setGameFileReader(GameFileReader chosen) { reader = chosen; }

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

int readGameFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
    return reader ? reader(path, bytes, limit) : readFileFromDisk(path, bytes, limit);
}

int readFileFromDisk(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
    bytes.clear();
    // Without blocking: a pipe or a device in the file's place is opened at
    // once and then turned away as not a file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) return gameFileUnopened;
        std::error_code error;
        const bool folder = std::filesystem::is_directory(std::filesystem::path(path).parent_path(), error);
        return folder ? gameFileNotRead : gameFileUnopened;
    }
    struct stat status {};
    bool failed = ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode);
    size_t got = 0;
    if (!failed) {
        bytes.resize(limit);
        while (got < limit) {
            const ssize_t part = ::read(fd, bytes.data() + got, limit - got);
            if (part < 0 && errno == EINTR) continue;
            if (part < 0) failed = true;
            if (part <= 0) break;
            got += static_cast<size_t>(part);
        }
    }
    ::close(fd);
    bytes.resize(failed ? 0 : got);
    return failed ? gameFileNotRead : gameFileRead;
}
