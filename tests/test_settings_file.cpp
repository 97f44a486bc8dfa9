// The player's settings file: read as written, damaged lines named by number,
// a changed setting written back in its own line, never a file lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/settings_file.h"
#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {
// SetUp only names the path and leaves the orv folder to put or writeSetting, so a test that skips
// put sees neither file nor folder.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = freshScratchDirectory("orv-settings");
        file.path = (root / "orv/orv.conf").string();
    }
    void TearDown() override { fs::remove_all(root); }
    void put(const std::string& text) {
        fs::create_directories(root / "orv");
        // Binary mode keeps \r\n as given, and the temporary stream closes at the end of the
        // statement, so the text is on disk before anything reads it.
        std::ofstream(file.path, std::ios::binary) << text;
    }
    std::string onDisk() const {
        std::ifstream in(file.path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path root;
    SettingsFile file;
    std::vector<SettingEntry> entries;
    std::vector<int> damaged;
    std::string error;
};
}  // namespace

TEST_F(SettingsFileTest, ReadsEntriesAndNamesDamagedLinesByNumber) {
    put("# the window\n"
        "scale = 4\n"
        "\n"
        "   fullscreen=yes  \r\n"
        "this line has no equals sign\n"
        " = 3\n"
        "key.S = Left Shift, F   # the stairs\n"
        "two words = 1\n"
        "volume =\n"
        "key.F1 = #\n");
    ASSERT_TRUE(readSettingsFile(file, entries, damaged, error)) << error;
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].key, "scale");
    EXPECT_EQ(entries[0].value, "4");
    EXPECT_EQ(entries[0].line, 2);
    EXPECT_EQ(entries[1].key, "fullscreen");
    EXPECT_EQ(entries[1].value, "yes");
    EXPECT_EQ(entries[2].value, "Left Shift, F");
    EXPECT_EQ(entries[3].key, "volume");
    EXPECT_EQ(entries[3].value, "");  // the value's judge refuses it, not the reader
    EXPECT_EQ(entries[4].value, "#");  // the key of that name, not a comment
    EXPECT_EQ(damaged, (std::vector<int>{5, 6, 8}));
}

TEST_F(SettingsFileTest, AChangeRewritesOnlyItsLineAndKeepsEverythingElse) {
    put("# mine\nscale = 2\nunknown.thing = kept\nscale = 4  # big\ngarbage\n");
    ASSERT_TRUE(readSettingsFile(file, entries, damaged, error)) << error;
    // The last line that sets a key is the one that counts, so it is the one changed.
    ASSERT_TRUE(writeSetting(file, "scale", "5", error)) << error;
    // The whole text is compared, so the spacing counts too: three spaces stand before # big where
    // the input had two. The earlier scale line and the garbage stay untouched.
    EXPECT_EQ(onDisk(), "# mine\nscale = 2\nunknown.thing = kept\nscale = 5   # big\ngarbage\n");
    ASSERT_TRUE(writeSetting(file, "mute", "yes", error)) << error;
    // A key the file does not hold yet is added as a new last line.
    EXPECT_EQ(onDisk(), "# mine\nscale = 2\nunknown.thing = kept\nscale = 5   # big\ngarbage\nmute = yes\n");
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "orv"), fs::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, AMissingFileIsEmptyAndItsFolderIsMadeOnTheFirstChange) {
    ASSERT_TRUE(readSettingsFile(file, entries, damaged, error)) << error;
    EXPECT_TRUE(entries.empty());
    ASSERT_TRUE(writeSetting(file, "volume", "40", error)) << error;
    EXPECT_EQ(onDisk(), "volume = 40\n");
    // writeSetting made this folder itself, open to its owner alone (mode 0700).
    EXPECT_EQ(fs::status(root / "orv").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    // One byte over the limit and all one comment line, so only the length can be the reason for
    // refusal.
    const std::string huge(settingsFileLimit + 1, '#');
    put(huge);
    EXPECT_FALSE(readSettingsFile(file, entries, damaged, error));
    EXPECT_NE(error.find("longer than"), std::string::npos) << error;
    EXPECT_FALSE(writeSetting(file, "scale", "3", error));
    EXPECT_EQ(onDisk(), huge);
    // A folder in the file's place.
    fs::remove(file.path);
    fs::create_directories(file.path);
    // A folder at the path must not pass for a missing file, which would read as empty and be
    // created by the write.
    EXPECT_FALSE(readSettingsFile(file, entries, damaged, error));
    EXPECT_FALSE(writeSetting(file, "scale", "3", error));
    EXPECT_TRUE(fs::is_directory(file.path));
}

TEST(SettingsFilePath, FollowsTheDesktopsConfigurationHome) {
    EXPECT_EQ(settingsFilePath("/xdg", "/home/p"), "/xdg/orv/orv.conf");
    // A relative first path is passed over for .config under the home directory.
    EXPECT_EQ(settingsFilePath("relative", "/home/p"), "/home/p/.config/orv/orv.conf");
    EXPECT_EQ(settingsFilePath("", "/home/p"), "/home/p/.config/orv/orv.conf");
    EXPECT_EQ(settingsFilePath(nullptr, nullptr), "");
}
