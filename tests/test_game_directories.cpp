// Where the game finds its data and keeps its saves: beside the executable,
// or installed with the saves in the player's data directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "persist/save_slots.h"
#include "platform/game_directories.h"
#include "platform/platform.h"
#include "tests/scratch_directory.h"

namespace fs = std::filesystem;

namespace {
class GameDirectoriesTest : public testing::Test {
protected:
    void SetUp() override {
        root = freshScratchDirectory("orv-directories");
        fs::create_directories(root / "usr/bin");
        fs::create_directories(root / "usr/share/orv/bmp_scr");
        fs::create_directories(root / "portable/bmp_scr");
    }
    void TearDown() override { fs::remove_all(root); }
    std::string at(const std::string& relative) const { return (root / relative).string(); }
    fs::path root;
};

TEST_F(GameDirectoriesTest, DataBesideTheExecutableKeepsTheSavesBesideIt) {
    const GameDirectories found = findGameDirectories(at("portable"), "/xdg", "/home/player");
    EXPECT_EQ(found.data, at("portable"));
    EXPECT_EQ(found.saves, at("portable/map"));
    EXPECT_FALSE(found.installed);
    EXPECT_TRUE(found.found);
    // Data beside wins over an installed copy next to it.
    fs::create_directories(root / "usr/bin/bmp_scr");
    EXPECT_EQ(findGameDirectories(at("usr/bin"), "/xdg", "/home/player").data, at("usr/bin"));
}

TEST_F(GameDirectoriesTest, InstalledDataSendsTheSavesToThePlayersDataDirectory) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* saves;
    };
    const Case cases[] = {
        {"/xdg", "/home/player", "/xdg/orv/map"},
        {nullptr, "/home/player", "/home/player/.local/share/orv/map"},
        {"", "/home/player", "/home/player/.local/share/orv/map"},
        // A relative XDG_DATA_HOME is not valid and is ignored.
        {"data", "/home/player", "/home/player/.local/share/orv/map"},
    };
    for (const Case& c : cases) {
        const GameDirectories found = findGameDirectories(at("usr/bin"), c.xdgDataHome, c.home);
        EXPECT_EQ(found.data, at("usr/share/orv"));
        EXPECT_EQ(found.saves, c.saves) << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
        EXPECT_TRUE(found.installed);
    }
}

TEST_F(GameDirectoriesTest, WithoutDataAnywhereTheGameLooksBesideItself) {
    fs::create_directories(root / "bare");
    const GameDirectories found = findGameDirectories(at("bare"), "/xdg", "/home/player");
    EXPECT_EQ(found.data, at("bare"));
    EXPECT_EQ(found.saves, at("bare/map"));
    // The start tells the player both places it looked in.
    EXPECT_FALSE(found.found);
    EXPECT_EQ(found.searched, at("bare") + " and " + (root / "share/orv").string());
}

// The running test binary lies beside the build's data, so this is the
// build directory's case, and the slots stay where they always were.
TEST_F(GameDirectoriesTest, TheBuildDirectoryKeepsItsSavesInMapAndAChosenDirectoryIsMade) {
    GameDirectories chosen;
    std::string error;
    ASSERT_TRUE(useGameDirectories("", chosen, error)) << error;
    EXPECT_FALSE(chosen.installed);
    EXPECT_EQ(slotFilePath(3), executableDirectory() + "/map/3.map");

    const std::string wanted = at("chosen/saves");
    ASSERT_TRUE(useGameDirectories(wanted, chosen, error)) << error;
    EXPECT_EQ(slotFilePath(9), wanted + "/9.map");
    EXPECT_TRUE(fs::is_directory(wanted));
    struct stat made = {};
    ASSERT_EQ(stat(wanted.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0700u);

    // A plain file where a folder of the path should be.
    std::FILE* plain = std::fopen(at("file").c_str(), "w");
    ASSERT_NE(plain, nullptr);
    std::fclose(plain);
    EXPECT_FALSE(useGameDirectories(at("file/saves"), chosen, error));
    EXPECT_NE(error.find("file"), std::string::npos);

    // Back to the usual place for the tests that follow.
    setSaveDirectory("");
    setGameDataDirectory(executableDirectory());
    EXPECT_EQ(slotFilePath(1), gameDataPath("map/1.map"));
}
}  // namespace
