#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/game_directories.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {
// A folder every copy of the game's data has; its presence tells where the data is.
constexpr const char* dataMarker = "bmp_scr";
constexpr const char* installedData = "../share/orv";
constexpr const char* savesBeside = "map";
constexpr const char* savesInHome = "orv/map";

bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool isSet(const char* value) { return value && *value; }

std::string homeDirectory(const char* home) {
    if (isSet(home)) return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// Each missing part is made private to the player, as a data directory should be.
bool makeDirectories(const fs::path& path, std::string& error) {
    fs::path built;
    for (const fs::path& part : path) {
        built /= part;
        if (isDirectory(built)) continue;
        if (mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create the save directory " + built.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    if (isDirectory(path)) return true;
    error = "the save directory " + path.string() + " is not a directory";
    return false;
}
}  // namespace

std::string executableDirectory() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return ".";
    std::string full(path, static_cast<size_t>(length));
    size_t slash = full.rfind('/');
    return slash == std::string::npos ? "." : full.substr(0, slash);
}

GameDirectories findGameDirectories(const std::string& executableDir, const char* xdgDataHome, const char* home) {
    const fs::path beside(executableDir);
    const fs::path installed = (beside / installedData).lexically_normal();
    // With neither, the game looks beside itself, and its start says where it looked.
    if (isDirectory(beside / dataMarker) || !isDirectory(installed / dataMarker)) {
        const bool found = isDirectory(beside / dataMarker);
        return {executableDir, (beside / savesBeside).string(), false, found,
                found ? std::string() : executableDir + " and " + installed.string()};
    }
    // Only an absolute XDG_DATA_HOME is valid; a relative one is ignored.
    fs::path dataHome;
    if (isSet(xdgDataHome) && xdgDataHome[0] == '/') {
        dataHome = xdgDataHome;
    } else {
        std::string player = homeDirectory(home);
        dataHome = player.empty() ? fs::path() : fs::path(player) / ".local/share";
    }
    return {installed.string(), dataHome.empty() ? std::string() : (dataHome / savesInHome).string(), true, true, {}};
}

std::string findDataDirectory() { return findGameDirectories(executableDirectory(), nullptr, nullptr).data; }

bool useGameDirectories(const std::string& chosenSaves, GameDirectories& chosen, std::string& error) {
    chosen = findGameDirectories(executableDirectory(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!chosenSaves.empty()) chosen.saves = chosenSaves;
    setGameDataDirectory(chosen.data);
    setSaveDirectory(chosen.saves);
    if (chosen.saves.empty()) {
        error = "no home directory to keep the saves in; use --save-dir";
        return false;
    }
    // The build directory's map folder is made by the build; a portable copy brings its own.
    if (!chosen.installed && chosenSaves.empty()) return true;
    return makeDirectories(chosen.saves, error);
}
