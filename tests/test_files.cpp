// Whole files: what a read answers for every kind of path, and writes that
// leave the old file or the new one, never a cut one.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/file_support.h"
#include "tests/scratch_directory.h"

namespace fs = std::filesystem;

namespace {
// Sorted because a directory iterator gives its entries in no set order. The tests compare the
// whole list, so a stray temporary file fails them as surely as a missing file.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

TEST(Files, AReadAnswersForEveryKindOfPath) {
    const fs::path root = freshScratchDirectory("orv-files");
    writeFileBytes(root / "ten", std::vector<uint8_t>(10, 7));
    writeFileBytes(root / "empty", {});
    fs::create_directories(root / "folder");
    ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0644), 0);
    struct Case {
        const char* name;
        size_t limit;
        int result;
        size_t size;
    } cases[] = {
        {"ten", 10, gameFileRead, 10},
        {"ten", 4, gameFileRead, 4},  // cut at the limit, for the caller to judge
        {"ten", size_t{1} << 40, gameFileRead, 10},
        {"empty", 100, gameFileRead, 0},
        {"missing", 100, gameFileNotRead, 0},
        {"folder", 100, gameFileUnreadable, 0},
        {"pipe", 100, gameFileUnreadable, 0},  // not waited on: nobody writes it
        {"no-folder/file", 100, gameFileUnopened, 0},
    };
    for (const Case& c : cases) {
        // Starts with three bytes so that stale content shows: "missing" and "folder" expect size
        // 0, which holds only if a failed read empties the vector too.
        std::vector<uint8_t> bytes(3, 1);
        EXPECT_EQ(readFileFromDisk((root / c.name).string(), bytes, c.limit), c.result) << c.name;
        EXPECT_EQ(bytes.size(), c.size) << c.name;
        // A far limit takes no more room than the file needs.
        EXPECT_LE(bytes.capacity(), size_t{4096}) << c.name;
    }
    // Here a file over the limit is an error instead of a cut read: ten bytes pass with limit 10
    // and are refused with limit 9.
    std::string text, error;
    EXPECT_TRUE(readWholeFile((root / "ten").string(), text, 10, error));
    EXPECT_EQ(text, std::string(10, '\7'));
    EXPECT_FALSE(readWholeFile((root / "ten").string(), text, 9, error));
    EXPECT_EQ(error, "'" + (root / "ten").string() + "' is longer than 9 bytes");
    EXPECT_FALSE(readWholeFile((root / "folder").string(), text, 9, error));
    EXPECT_EQ(error, "'" + (root / "folder").string() + "' is not a file that can be read");
    EXPECT_FALSE(readWholeFile((root / "missing").string(), text, 9, error));
    EXPECT_EQ(error, "cannot read '" + (root / "missing").string() + "'");
    fs::remove_all(root);
}

TEST(Files, AWriteReplacesTheFileWholeAndLeavesNothingBeside) {
    const fs::path root = freshScratchDirectory("orv-files");
    const std::string path = (root / "picture.bmp").string();
    writeFileBytes(path + ".partial", {1, 2, 3});  // what a killed write left
    std::string error;
    ASSERT_TRUE(writeWholeFile(path, std::vector<uint8_t>{4, 5, 6, 7}, error)) << error;
    // Shorter than the write before it, so writing over the old bytes in place would leave {8, 9,
    // 6, 7}.
    ASSERT_TRUE(writeWholeFile(path, std::vector<uint8_t>{8, 9}, error)) << error;
    EXPECT_EQ(fileBytes(path), (std::vector<uint8_t>{8, 9}));
    EXPECT_EQ(namesIn(root), std::vector<std::string>{"picture.bmp"});

    // A folder in the file's place stays, and so does nothing else.
    fs::create_directories(root / "taken");
    EXPECT_FALSE(writeWholeFile((root / "taken").string(), std::vector<uint8_t>{1}, error));
    // Finding the text at position 0 makes this a prefix test; the system's reason after the colon
    // is left open.
    EXPECT_EQ(error.rfind("cannot write '" + (root / "taken").string() + "': ", 0), 0u) << error;
    EXPECT_FALSE(writeWholeFile((root / "none" / "x").string(), std::vector<uint8_t>{1}, error));
    EXPECT_EQ(error, "cannot write '" + (root / "none" / "x").string() + "': No such file or directory");
    EXPECT_EQ(namesIn(root), (std::vector<std::string>{"picture.bmp", "taken"}));
    fs::remove_all(root);
}

TEST(Files, AWriteCutShortKeepsTheOldFile) {
    const fs::path root = freshScratchDirectory("orv-files");
    const std::string path = (root / "slot").string();
    std::string error;
    ASSERT_TRUE(writeWholeFile(path, std::vector<uint8_t>(1000, 1), error));
    // The size limit is set in a child because it holds for the whole process, and an ordinary
    // process cannot raise a hard limit again: later tests would inherit it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default a write past the limit raises SIGXFSZ, which ends the process before the
        // error can be looked at.
        ignoreFileSizeSignal();
        const rlimit limit{1 << 16, 1 << 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        // 131072 bytes against a limit of 65536, so the failure comes after part of the new
        // content could already have been written.
        const bool written = writeWholeFile(path, std::vector<uint8_t>(1 << 17, 2), error);
        // The child's error string is out of the parent's reach, so the verdict travels as the
        // exit status: 0 for the expected failure, 3 for anything else. _exit also keeps the child
        // from running the parent's exit handlers or the remaining tests.
        _exit(!written && error == "cannot write '" + path + "': File too large" ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit status below has a meaning only if the child ended normally.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fileBytes(path), std::vector<uint8_t>(1000, 1));
    EXPECT_EQ(namesIn(root), std::vector<std::string>{"slot"});
    fs::remove_all(root);
}

TEST(Files, OnlyAFilesOwnNumberedLeftoversAreRemoved) {
    const fs::path root = freshScratchDirectory("orv-files");
    for (const char* name : {"2.map", "2.map.partial1", "2.map.partial17", "2.map.partialx", "3.map.partial4"})
        writeFileBytes(root / name, {0});
    // Only digits after ".partial" count, one or several: partial1 and partial17 go, while
    // partialx, the file itself and the leftover of 3.map stay.
    removeNumberedTemporaries((root / "2.map").string());
    EXPECT_EQ(namesIn(root), (std::vector<std::string>{"2.map", "2.map.partialx", "3.map.partial4"}));
    fs::remove_all(root);
}
