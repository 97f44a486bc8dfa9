// The player's settings as every backend judges them: each line's value,
// bindings all or nothing, the told lines in the file's order, write-backs
// into the file as it is kept at that moment, and the sound keys' steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/player_settings.h"
#include "platform/settings_file.h"
#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {
// A backend whose keyboard has the keys "K0" .. "K9" (K1 usually H), and
// whose store is a string the file is fetched from and kept into.
struct Fake {
    // Starts with nothing rebound, so a key answers by its usual keyboard key until a settings
    // line changes it.
    KeyBindings bindings = {};
    std::vector<std::pair<std::string, int>> mapped;
    std::string store;
    // While false, fetching and keeping do nothing and the file at the given path is the only
    // copy. A test that uses the store must set this before it loads.
    bool storing = false;
};
// Global because the backend's functions capture nothing and can reach their state only this way.
Fake fake;
const Keyboard fakeKeyboard = {
    10, [](int key) { return key == 1 ? 'H' : 0; }, [](int key) { return "K" + std::to_string(key); }};
std::vector<int> answering(int virtualKey) { return keysAnswering(fake.bindings, fakeKeyboard, virtualKey); }

// Reads in binary so that line ends compare exactly; a file that cannot be opened gives an empty
// string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const SettingsBackend fakeBackend = {
    []() -> KeyBindings& { return fake.bindings; },
    []() -> const Keyboard& { return fakeKeyboard; },
    [](const std::string& name) { return name.size() == 2 && name[0] == 'K' && name[1] >= '0' && name[1] <= '9' ? name[1] - '0' : -1; },
    [](const std::string& button, int virtualKey) {
        // Refuses before recording, so mapped holds only accepted buttons, in the order they were
        // set.
        if (button != "a" && button != "back") return false;
        fake.mapped.push_back({button, virtualKey});
        return true;
    },
    [](const std::string& path) {
        if (fake.storing) std::ofstream(path, std::ios::binary) << fake.store;
    },
    [](const std::string& path) {
        if (fake.storing) fake.store = readText(path);
    },
};

class PlayerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Bindings, pad mappings and store start afresh, since the previous test left its own in
        // the global.
        fake = Fake{};
        root = freshScratchDirectory("orv-player-settings");
        path = (root / "orv.conf").string();
    }
    void TearDown() override {
        // Labels are kept outside the fake, so a new Fake does not reset them and one test's
        // labels would show up in the next.
        for (int key = 1; key < virtualKeyCount; ++key) setBoundKeyLabel(key, "");
        fs::remove_all(root);
    }
    // Writes the text, then loads it. With storing on, the backend's fetch replaces the file with
    // the store, so the store's text is what gets read.
    PlayerSettings load(const std::string& text, std::vector<std::string>* told = nullptr) {
        std::ofstream(path, std::ios::binary) << text;
        return loadPlayerSettings(fakeBackend, path, told);
    }
    fs::path root;
    std::string path;
};
}  // namespace

TEST_F(PlayerSettingsTest, EachValueIsJudgedByItsKey) {
    struct Case {
        const char* key;
        const char* value;
        bool taken;
    };
    // Edge cases beside the range ends: a leading zero is accepted, words and key names are
    // case-sensitive, and a trailing comma spoils the whole list.
    const Case cases[] = {
        {"scale", "1", true}, {"scale", "5", true}, {"scale", "0", false}, {"scale", "6", false},
        {"scale", "02", true}, {"scale", "-1", false}, {"scale", "2.5", false}, {"scale", "", false},
        {"volume", "0", true}, {"volume", "100", true}, {"volume", "101", false}, {"volume", "1000", false},
        {"mute", "yes", true}, {"mute", "off", true}, {"mute", "Yes", false}, {"fullscreen", "1", true},
        {"fullscreen", "maybe", false},
        {"key.S", "K1", true}, {"key.S", "K1, K2", true}, {"key.S", "none", true}, {"key.S", "K1,", false},
        {"key.S", "Q", false}, {"key.s", "K1", false}, {"key.Nothing", "K1", false},
        {"pad.a", "Return", true}, {"pad.back", "none", true}, {"pad.a", "Enter", false}, {"pad.z", "A", false},
        {"volumes", "3", false}, {"key", "K1", false},
    };
    for (const Case& c : cases) {
        PlayerSettings chosen;
        std::string why;
        EXPECT_EQ(applySetting(fakeBackend, c.key, c.value, chosen, why), c.taken) << c.key << " = " << c.value;
        // The reason must be filled in exactly when the value is refused.
        EXPECT_EQ(why.empty(), c.taken) << c.key << " = " << c.value;
    }
}

TEST_F(PlayerSettingsTest, AFileIsPutInForceAndItsBadLinesToldInOrder) {
    std::vector<std::string> told;
    const PlayerSettings chosen = load(
        "scale = 4\nvolume = 250\nmute = yes\nkey.S = K3, K9 # two\nnonsense\nkey.H = K2, Shift\n"
        "key.Tab = none\npad.a = I\nfullscreen = on\n",
        &told);
    EXPECT_EQ(chosen.scale, 4);
    EXPECT_EQ(chosen.volume, 100);  // its line was refused
    EXPECT_TRUE(chosen.mute);
    EXPECT_TRUE(chosen.fullscreen);
    // H's line names a key there is not: H keeps its usual keys.
    EXPECT_EQ(answering('S'), (std::vector<int>{3, 9}));
    // K2 on that line is valid by itself, but Shift spoils the list, so K2 is not bound either and
    // H is still answered by key 1.
    EXPECT_EQ(answering('H'), std::vector<int>{1});
    // The value none counts as a rebinding to no keys at all, which is why Tab has the label "-"
    // while the untouched H has no label.
    EXPECT_TRUE(fake.bindings.rebound[vkTab]);
    EXPECT_STREQ(boundKeyLabel('S'), "K3/K9");
    EXPECT_STREQ(boundKeyLabel(vkTab), "-");
    EXPECT_EQ(boundKeyLabel('H'), nullptr);
    EXPECT_EQ(fake.mapped, (std::vector<std::pair<std::string, int>>{{"a", 'I'}}));
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0], path + ":2: volume takes a whole number from 0 to 100; ignored");
    EXPECT_EQ(told[1], path + ":5: not a 'key = value' line; ignored");
    EXPECT_EQ(told[2], path + ":6: no key is called 'Shift'; ignored");
}

TEST_F(PlayerSettingsTest, AWriteBackGoesIntoTheFileAsItIsKeptThen) {
    fake.storing = true;
    fake.store = "# mine\nscale = 2\n";
    load(fake.store);
    // Meanwhile another tab (or the player's editor) changed the file.
    fake.store = "# mine\nscale = 2\nvolume = 30\n";
    // The save has to fetch the store again before changing its line. Writing back the text loaded
    // earlier would lose the volume line added since.
    savePlayerSetting("scale", "4");
    EXPECT_EQ(fake.store, "# mine\nscale = 4\nvolume = 30\n");
    EXPECT_EQ(readText(path), fake.store);
    // A file grown too long meanwhile is left as it is.
    fake.store = std::string(70000, '#');
    savePlayerSetting("scale", "1");
    EXPECT_EQ(fake.store, std::string(70000, '#'));
}

TEST_F(PlayerSettingsTest, TheSoundKeysStepTheVolumeWithinItsRangeAndUnmute) {
    // Loading the empty file also makes its path the one that changeSound writes to.
    load("");
    int volume = 95;
    bool muted = true;
    changeSound(SoundKey::louder, volume, muted);
    // One step up from 95 reaches the upper limit and ends the mute as well.
    EXPECT_EQ(volume, 100);
    EXPECT_FALSE(muted);
    changeSound(SoundKey::mute, volume, muted);
    EXPECT_TRUE(muted);
    EXPECT_EQ(readText(path), "volume = 100\nmute = yes\n");
    // Sets only the variable, while the file still says 100. The steps below must write the value
    // they are handed, not one derived from the file.
    volume = 5;
    changeSound(SoundKey::quieter, volume, muted);
    changeSound(SoundKey::quieter, volume, muted);
    EXPECT_EQ(volume, 0);
    EXPECT_FALSE(muted);
    EXPECT_EQ(readText(path), "volume = 0\nmute = no\n");
}

TEST_F(PlayerSettingsTest, ACheckJudgesAFileAndPutsNothingInForce) {
    load("key.S = K4\n");
    const std::string other = (root / "other.conf").string();
    std::ofstream(other, std::ios::binary) << "key.S = K7\nkey.H = K2\nvolume = 300\njunk\npad.anything = A\n";
    const SettingsCheck check = checkSettingsFile(fakeBackend, other);
    EXPECT_TRUE(check.readable);
    EXPECT_EQ(check.damaged, std::vector<int>{4});
    EXPECT_EQ(check.told, (std::vector<std::string>{other + ":3: volume takes a whole number from 0 to 100; ignored",
                                                    other + ":4: not a 'key = value' line; ignored"}));
    EXPECT_EQ(answering('S'), std::vector<int>{4});
    EXPECT_EQ(answering('H'), std::vector<int>{1});
    EXPECT_TRUE(fake.mapped.empty());
    EXPECT_STREQ(boundKeyLabel('S'), "K4");
    EXPECT_EQ(boundKeyLabel('H'), nullptr);
    // The player's own file is the one written back to.
    savePlayerSetting("mute", "yes");
    // Had the check replaced the remembered path, the mute line would have gone into the other
    // file.
    EXPECT_EQ(readText(path), "key.S = K4\nmute = yes\n");
    // One byte over the limit is enough to make a file count as unreadable.
    std::ofstream(other, std::ios::binary) << std::string(settingsFileLimit + 1, '#');
    EXPECT_FALSE(checkSettingsFile(fakeBackend, other).readable);
}

TEST_F(PlayerSettingsTest, BindingsChangedInTheGameRewriteOnlyTheLinesNoLongerInForce) {
    load("key.S = K3   # mine\nkey.I = K5\n");
    bindKeys(fake.bindings, 'S', {6});
    unbindKeys(fake.bindings, 'I');
    keepPlayerBindings();
    EXPECT_EQ(readText(path), "key.S = K6   # mine\nkey.I = usual\n");
    EXPECT_STREQ(boundKeyLabel('S'), "K6");
    EXPECT_EQ(boundKeyLabel('I'), nullptr);
    // Read back, the file holds what was in force.
    fake.bindings = {};
    load(readText(path));
    EXPECT_EQ(answering('S'), std::vector<int>{6});
    EXPECT_FALSE(fake.bindings.rebound['I']);
}
