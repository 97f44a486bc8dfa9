// The replay's own save directory, and its removal when the program is ended
// by a signal before the replay is over. (No signal ends a page: there the
// directory, in the page's memory, goes as any other.)
#include <sys/stat.h>
#include <unistd.h>
#if !defined(__EMSCRIPTEN__)
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/record/replay.h"

namespace {
char pendingRoot[4096];

#if defined(__EMSCRIPTEN__)
void removeTree(const char* root) {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}
void installHandlers() {}
void removeHandlers() {}
#else
// The signals that end a program without its destructors running.
constexpr int endingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGABRT, SIGPIPE};
constexpr int endingSignalCount = sizeof endingSignals / sizeof endingSignals[0];

// What the handler needs, set up before it is installed (pendingRoot too):
// nothing is made or allocated once a signal has come.
struct sigaction previous[endingSignalCount];
bool handlersInstalled = false;

// Removes the entries of an open directory and, a level deeper, of its
// folders (the replay's tree is the directory and its map folder). Only
// calls a signal handler may make.
void emptyDirectory(int directory, int depth) {
    alignas(8) char entries[4096];
    // Entries removed while listing: listed again from the start until a
    // pass removes nothing more.
    for (bool removed = true; removed;) {
        removed = false;
        lseek(directory, 0, SEEK_SET);
        for (long got; (got = syscall(SYS_getdents64, directory, entries, sizeof entries)) > 0;) {
            for (long at = 0; at < got;) {
                // struct linux_dirent64: inode, offset, record length, type, name.
                unsigned short length;
                std::memcpy(&length, entries + at + 16, sizeof length);
                const unsigned char type = static_cast<unsigned char>(entries[at + 18]);
                const char* name = entries + at + 19;
                at += length;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
                if (type == DT_DIR && depth > 0) {
                    const int inner = openat(directory, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                    if (inner >= 0) {
                        emptyDirectory(inner, depth - 1);
                        close(inner);
                    }
                }
                if (unlinkat(directory, name, type == DT_DIR ? AT_REMOVEDIR : 0) == 0) removed = true;
            }
        }
    }
}

void removeTree(const char* root) {
    const int directory = open(root, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (directory < 0) return;
    emptyDirectory(directory, 2);
    close(directory);
    rmdir(root);
}

void onEndingSignal(int signal) {
    removeReplaySaves();
    // Ended as the signal would have ended it, or by the handler before ours.
    for (int i = 0; i < endingSignalCount; ++i)
        if (endingSignals[i] == signal) sigaction(signal, &previous[i], nullptr);
    raise(signal);
}

void installHandlers() {
    if (handlersInstalled) return;
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : endingSignals) sigaddset(&action.sa_mask, signal);
    for (int i = 0; i < endingSignalCount; ++i) sigaction(endingSignals[i], &action, &previous[i]);
    handlersInstalled = true;
}

void removeHandlers() {
    if (!handlersInstalled) return;
    for (int i = 0; i < endingSignalCount; ++i) sigaction(endingSignals[i], &previous[i], nullptr);
    handlersInstalled = false;
}
#endif
}  // namespace

void removeReplaySaves() {
    if (pendingRoot[0]) removeTree(pendingRoot);
    pendingRoot[0] = '\0';
}

bool ReplaySaves::begin(std::string& error) {
    end();
    std::error_code pathError;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(pathError);
    if (pathError) {
        error = "no temporary folder: " + pathError.message();
        return false;
    }
    std::string name = (temporary / "orv-replay-XXXXXX").string();
    if (name.size() >= sizeof pendingRoot) {
        error = "the temporary folder's name is too long";
        return false;
    }
    if (!mkdtemp(name.data())) {
        error = "cannot make a directory for the replay's saves in " + temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    root = name;
    playerSaves = saveDirectory();
    std::memcpy(pendingRoot, root.c_str(), root.size() + 1);
    installHandlers();
    const std::string saves = root + "/map";
    if (mkdir(saves.c_str(), 0700) != 0) {
        error = "cannot make " + saves + ": " + std::strerror(errno);
        end();
        return false;
    }
    setSaveDirectory(saves);
    return true;
}

void ReplaySaves::end() {
    if (root.empty()) return;
    setSaveDirectory(playerSaves);
    // The handler is out of the way before the tree goes.
    removeHandlers();
    pendingRoot[0] = '\0';
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    root.clear();
    playerSaves.clear();
}
