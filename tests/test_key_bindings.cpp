// Key bindings as the keys screen changes them, over a small keyboard of our
// own: a key bound answers only its virtual key, conflicts swap or take, the
// usual keys come back, and the settings file's lines, written back and read
// again, give the very same bindings.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/key_bindings.h"
#include "platform/keys_screen.h"
#include "platform/settings_file.h"
#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {
// Two keys for Return and for keypad plus, one key (T) the game does not
// read, a Shift that answers nothing and a comma no settings line can name.
struct FixtureKey {
    const char* name;
    int usual;
};
const FixtureKey fixtureKeys[] = {
    {"Shift", 0},        {"S", 'S'},      {"I", 'I'},         {"T", 'T'},
    {"Return", vkReturn}, {"Keypad Enter", vkReturn}, {"=", vkKeypadPlus}, {"Keypad +", vkKeypadPlus},
    {"", 0},             {"Escape", vkEscape}, {"Up", vkUp},  {"Down", vkDown},
    {"Backspace", vkBackspace},
};
enum : int { shift, keyS, keyI, keyT, keyReturn, keyEnter, keyEquals, keyPlus, keyComma, keyEscape, keyUpArrow, keyDownArrow, keyBack };
constexpr int fixtureKeyCount = sizeof(fixtureKeys) / sizeof(fixtureKeys[0]);

const Keyboard keyboard = {
    fixtureKeyCount,
    [](int key) { return fixtureKeys[key].usual; },
    [](int key) { return std::string(fixtureKeys[key].name); },
};
const std::vector<int> gameKeys = {vkEscape, vkReturn, vkUp, vkDown, 'S', 'I', vkBackspace, vkKeypadPlus};

int keyByName(const std::string& name) {
    for (int key = 0; key < fixtureKeyCount; ++key)
        if (name == fixtureKeys[key].name && !name.empty()) return key;
    return -1;
}

// What every key answers, in the keyboard's order.
std::vector<int> answers(const KeyBindings& bindings) {
    std::vector<int> all;
    for (int key = 0; key < fixtureKeyCount; ++key) all.push_back(keyAnswer(bindings, key, fixtureKeys[key].usual));
    return all;
}
std::vector<int> usualAnswers() { return answers(KeyBindings{}); }
std::vector<int> with(std::vector<int> all, std::initializer_list<std::pair<int, int>> changes) {
    for (const auto& [key, answer] : changes) all[key] = answer;
    return all;
}

// The key.* lines of a file applied in its order, as the game reads them.
KeyBindings readBack(const SettingsFile& file) {
    KeyBindings bindings = {};
    std::vector<SettingEntry> entries;
    std::vector<int> damaged;
    std::string error;
    SettingsFile copy = file;
    EXPECT_TRUE(readSettingsFile(copy, entries, damaged, error)) << error;
    EXPECT_TRUE(damaged.empty());
    for (const SettingEntry& entry : entries) {
        if (entry.key.rfind("key.", 0) != 0) continue;
        const int virtualKey = virtualKeyFromName(entry.key.substr(4));
        if (entry.value == "usual") {
            unbindKeys(bindings, virtualKey);
            continue;
        }
        std::vector<int> keys;
        std::stringstream names(entry.value == "none" ? "" : entry.value);
        for (std::string name; std::getline(names, name, ',');) {
            const int key = keyByName(name.substr(name.find_first_not_of(' ')));
            EXPECT_GE(key, 0) << entry.value;
            keys.push_back(key);
        }
        bindKeys(bindings, virtualKey, keys);
    }
    return bindings;
}
}  // namespace

TEST(KeyBindings, EachChoiceSettlesItsConflictAsAPlayerExpects) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::vector<int>>> before;  // key.* lines in force first
        int virtualKey, key;
        BindingOutcome::Kind kind;
        int other;
        const char* otherKeys;
        std::vector<int> after;
    };
    const std::vector<int> usual = usualAnswers();
    const Case cases[] = {
        {"a key the game does not read", {}, 'I', keyT, BindingOutcome::bound, 0, "",
         with(usual, {{keyT, 'I'}, {keyI, 0}})},
        {"the only key of another game key: they swap", {}, 'I', keyS, BindingOutcome::swapped, 'S', "I",
         with(usual, {{keyS, 'I'}, {keyI, 'S'}})},
        {"a key given up that the game does not read goes in the swap", {{'I', {keyT}}}, 'I', keyS,
         BindingOutcome::swapped, 'S', "T", with(usual, {{keyS, 'I'}, {keyT, 'S'}, {keyI, 0}})},
        {"one of two keys: the other keeps the rest", {}, 'I', keyEquals, BindingOutcome::taken, vkKeypadPlus,
         "Keypad +", with(usual, {{keyEquals, 'I'}, {keyI, 0}})},
        {"nothing to give in return", {{'I', {}}}, 'I', keyS, BindingOutcome::stranded, 'S', "",
         with(usual, {{keyS, 'I'}, {keyI, 0}})},
        {"Return's two keys become one", {}, vkReturn, keyReturn, BindingOutcome::bound, 0, "",
         with(usual, {{keyEnter, 0}})},
        {"the key it has alone already", {}, 'I', keyI, BindingOutcome::already, 0, "", usual},
        {"a key no line can name", {}, 'I', keyComma, BindingOutcome::refused, 0, "", usual},
    };
    for (const Case& c : cases) {
        KeyBindings bindings = {};
        for (const auto& [virtualKey, keys] : c.before) bindKeys(bindings, virtualKey, keys);
        const BindingOutcome outcome = bindOneKey(bindings, keyboard, c.virtualKey, c.key, gameKeys);
        EXPECT_EQ(outcome.kind, c.kind) << c.what;
        EXPECT_EQ(outcome.other, c.other) << c.what;
        EXPECT_EQ(outcome.otherKeys, c.otherKeys) << c.what;
        EXPECT_EQ(answers(bindings), c.after) << c.what;
    }
}

TEST(KeyBindings, UsualKeysComeBackAndUndoASwapFromEitherSide) {
    for (int undone : {'I', 'S'}) {
        KeyBindings bindings = {};
        ASSERT_EQ(bindOneKey(bindings, keyboard, 'I', keyS, gameKeys).kind, BindingOutcome::swapped);
        const BindingOutcome outcome = restoreUsualKeys(bindings, keyboard, undone);
        EXPECT_EQ(outcome.kind, BindingOutcome::usual);
        EXPECT_EQ(outcome.otherKeys, undone == 'I' ? "I" : "S");
        const KeyBindings fresh = {};
        EXPECT_EQ(std::memcmp(&bindings, &fresh, sizeof(fresh)), 0) << static_cast<char>(undone);
    }
    // A usual key lent to a game key that keeps others comes back alone.
    KeyBindings bindings = {};
    bindKeys(bindings, 'S', {keyS, keyI});
    restoreUsualKeys(bindings, keyboard, 'I');
    EXPECT_EQ(answers(bindings), usualAnswers());
    bindKeys(bindings, 'S', {keyT, keyI});
    restoreUsualKeys(bindings, keyboard, 'I');
    EXPECT_EQ(answers(bindings), with(usualAnswers(), {{keyT, 'S'}, {keyS, 0}}));
}

TEST(KeyBindings, ALaterLineForTheSameKeyReplacesTheEarlierOne) {
    KeyBindings bindings = {};
    bindKeys(bindings, 'I', {keyS});
    bindKeys(bindings, 'I', {keyT});
    EXPECT_EQ(answers(bindings), with(usualAnswers(), {{keyT, 'I'}, {keyI, 0}}));
    // A key named again for another takes it; none leaves no key; usual undoes.
    bindKeys(bindings, 'S', {keyT});
    EXPECT_TRUE(keysAnswering(bindings, keyboard, 'I').empty());
    bindKeys(bindings, vkReturn, {});
    EXPECT_TRUE(keysAnswering(bindings, keyboard, vkReturn).empty());
    unbindKeys(bindings, vkReturn);
    EXPECT_EQ(keysAnswering(bindings, keyboard, vkReturn), (std::vector<int>{keyReturn, keyEnter}));
}

TEST(KeyBindings, WrittenBackTheFileReadsAsTheBindingsInForce) {
    const fs::path root = freshScratchDirectory("orv-bindings");
    SettingsFile file;
    file.path = (root / "orv.conf").string();
    // T for the inventory, as the player wrote it, and a stale second key
    // for keypad plus that a later line took.
    const std::string before =
        "# mine\nkey.I = T   # T for the inventory\nkey.KeypadPlus = Keypad +, S\nscale = 2\nkey.S = S\n";
    std::ofstream(file.path) << before;
    std::vector<SettingEntry> entries;
    std::vector<int> damaged;
    std::string error;
    ASSERT_TRUE(readSettingsFile(file, entries, damaged, error));
    KeyBindings bindings = readBack(file);
    WrittenBindings written;
    written.rebound['I'] = written.rebound[vkKeypadPlus] = written.rebound['S'] = true;
    written.keys['I'] = {keyT};
    written.keys[vkKeypadPlus] = {keyS, keyPlus};
    written.keys['S'] = {keyS};

    using Lines = std::vector<std::pair<std::string, std::string>>;
    auto keep = [&] {
        const Lines lines = bindingLinesToWrite(bindings, keyboard, written);
        for (const auto& [key, value] : lines) EXPECT_TRUE(writeSetting(file, key, value, error)) << error;
        const KeyBindings read = readBack(file);
        EXPECT_EQ(std::memcmp(&read, &bindings, sizeof(bindings)), 0);
        EXPECT_TRUE(bindingLinesToWrite(bindings, keyboard, written).empty());
        return lines;
    };
    // Nothing changed: only the stale line is written.
    EXPECT_EQ(keep(), (Lines{{"key.KeypadPlus", "Keypad +"}}));
    bindOneKey(bindings, keyboard, vkReturn, keyS, gameKeys);  // S leaves the stairs, which take Return's keys
    keep();
    restoreUsualKeys(bindings, keyboard, 'I');
    keep();
    std::ifstream in(file.path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "# mine\nkey.I = usual   # T for the inventory\nkey.KeypadPlus = Keypad +\nscale = 2\n"
              "key.S = Return, Keypad Enter\nkey.Return = S\n");
    fs::remove_all(root);
}

TEST(KeysScreen, PicksALineBindsTheNextKeyAndClosesOnEscape) {
    setKeysScreenLines(gameKeys);
    KeyBindings bindings = {};
    EXPECT_EQ(shownKeysScreen(), nullptr);
    toggleKeysScreen(bindings, keyboard);
    ASSERT_NE(shownKeysScreen(), nullptr);
    EXPECT_EQ(keysScreen.keysShown[1], "Return, Keypad Enter");
    // Up stops at the first line; Down picks Return; Return waits; T is bound.
    for (int key : {keyUpArrow, keyDownArrow}) EXPECT_FALSE(keysScreenPress(bindings, keyboard, key));
    EXPECT_EQ(keysScreen.selected, 1);
    EXPECT_FALSE(keysScreenPress(bindings, keyboard, keyReturn));
    EXPECT_TRUE(keysScreen.waiting);
    EXPECT_TRUE(keysScreenPress(bindings, keyboard, keyT));
    EXPECT_FALSE(keysScreen.waiting);
    EXPECT_EQ(keysScreen.said.kind, BindingOutcome::bound);
    EXPECT_EQ(keysScreen.keysShown[1], "T");
    // While waiting, Escape keeps the line; Backspace gives it its usual keys.
    keysScreenPress(bindings, keyboard, keyReturn);
    EXPECT_FALSE(keysScreenPress(bindings, keyboard, keyEscape));
    EXPECT_EQ(keysScreen.said.kind, BindingOutcome::none);
    EXPECT_EQ(keysScreen.said.virtualKey, vkReturn);
    EXPECT_TRUE(keysScreen.open);
    EXPECT_TRUE(keysScreenPress(bindings, keyboard, keyBack));
    EXPECT_EQ(keysScreen.keysShown[1], "Return, Keypad Enter");
    // The arrows pick by their place, whatever they are bound to.
    bindOneKey(bindings, keyboard, 'S', keyDownArrow, gameKeys);
    keysScreenPress(bindings, keyboard, keyDownArrow);
    EXPECT_EQ(keysScreen.selected, 2);
    EXPECT_FALSE(keysScreenPress(bindings, keyboard, keyEscape));
    EXPECT_EQ(shownKeysScreen(), nullptr);
    setKeysScreenLines({});
}

TEST(KeysScreen, TheLineUnderThePointerAndAClickOnThePickedLineWaits) {
    std::vector<int> lines;
    for (int i = 0; i < 2 * keysScreenRows - 1; ++i) lines.push_back(vkA + i % 26);
    setKeysScreenLines(lines);
    KeyBindings bindings = {};
    toggleKeysScreen(bindings, keyboard);
    const int last = static_cast<int>(lines.size()) - 1;
    int left = 0, baseline = 0;
    for (int line : {0, keysScreenRows - 1, keysScreenRows, last}) {
        keysScreenLinePlace(line, left, baseline);
        // The ink of a line runs from its baseline's row + 1 down to - 7.
        EXPECT_EQ(keysScreenLineAt(left, baseline + 1), line);
        EXPECT_EQ(keysScreenLineAt(left + keysScreenColumnWidth - 1, baseline - 8), line);
    }
    keysScreenLinePlace(0, left, baseline);
    EXPECT_EQ(keysScreenLineAt(left, baseline + 2), -1);  // the title
    EXPECT_EQ(keysScreenLineAt(left - 1, baseline), -1);
    keysScreenLinePlace(last, left, baseline);
    EXPECT_EQ(keysScreenLineAt(left, baseline - keysScreenPitch), -1);  // no line there
    EXPECT_EQ(keysScreenLineAt(left + keysScreenColumnWidth, baseline), -1);
    // A pointer off the window reads far outside the frame.
    for (int far : {-pointerFarOutside, pointerFarOutside, INT_MIN, INT_MAX}) {
        EXPECT_EQ(keysScreenLineAt(far, 100), -1);
        EXPECT_EQ(keysScreenLineAt(100, far), -1);
    }

    keysScreenLinePlace(3, left, baseline);
    keysScreenClick(left, baseline);
    EXPECT_EQ(keysScreen.selected, 3);
    EXPECT_FALSE(keysScreen.waiting);
    keysScreenClick(left, baseline);
    EXPECT_TRUE(keysScreen.waiting);
    setKeysScreenLines({});
}
