// Whole-file reads of what the game loads.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace {
GameFileReader reader = nullptr;
}  // namespace

void setGameFileReader(GameFileReader chosen) { reader = chosen; }

int readGameFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
    return reader ? reader(path, bytes, limit) : readFileFromDisk(path, bytes, limit);
}

int readFileFromDisk(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
    bytes.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (errno != ENOENT) return gameFileUnopened;
        std::error_code error;
        const bool folder = std::filesystem::is_directory(std::filesystem::path(path).parent_path(), error);
        return folder ? gameFileNotRead : gameFileUnopened;
    }
    bytes.resize(limit);
    const size_t got = std::fread(bytes.data(), 1, limit, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    bytes.resize(failed ? 0 : got);
    return failed ? gameFileNotRead : gameFileRead;
}
