// What the game's start decides: its command line, the window's scale
// against the screen, and the sound drivers it tries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_options.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_window.h"

namespace {
// Hands plain values to the start-up decisions and compares the answers, mostly in tables with one
// case per entry. Words for the command line go through parse, which puts a program name in front
// and passes pointers into its own copy of the strings. It takes those pointers after the
// insertion, because growing the vector later could move the strings. They die when parse returns,
// so the tests look at its result, options and error.
bool parse(std::vector<std::string> words, GameOptions& options, std::string& error) {
    words.insert(words.begin(), "orv");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    return parseGameOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(GameOptions, AcceptsEachOptionAndKeepsTheDefaultsOtherwise) {
    GameOptions options;
    std::string error;
    ASSERT_TRUE(parse({}, options, error));
    // Zero means no scale was given; the command line cannot produce it, since the next test has
    // --scale 0 refused.
    EXPECT_EQ(options.scale, 0);
    EXPECT_FALSE(options.fullscreen || options.verbose || options.help || options.version);
    EXPECT_TRUE(options.saveDirectory.empty());

    ASSERT_TRUE(parse({"--scale", "5", "--fullscreen", "--save-dir", "/tmp/saves", "--verbose"}, options, error));
    EXPECT_EQ(options.scale, 5);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_TRUE(options.verbose);
    EXPECT_EQ(options.saveDirectory, "/tmp/saves");

    ASSERT_TRUE(parse({"--help", "--version"}, options, error));
    EXPECT_TRUE(options.help && options.version);
    ASSERT_TRUE(parse({"--scale", "1"}, options, error));
    EXPECT_EQ(options.scale, 1);
}

TEST(GameOptions, RefusesWhatItDoesNotUnderstand) {
    // With 1 and 5 accepted above, 0 and 6 are the nearest refused scales on either side. An
    // option at the end of the line lacks its value, which is refused just like an empty one.
    const std::vector<std::vector<std::string>> wrong = {
        {"--scale"}, {"--scale", "0"}, {"--scale", "6"}, {"--scale", "3x"}, {"--scale", "-1"}, {"--scale", ""},
        {"--save-dir"}, {"--save-dir", ""}, {"--windowed"}, {"3"},
    };
    for (const auto& words : wrong) {
        GameOptions options;
        std::string error;
        std::string shown;
        for (const std::string& word : words) shown += "'" + word + "' ";
        EXPECT_FALSE(parse(words, options, error)) << shown;
        EXPECT_FALSE(error.empty()) << shown;
    }
}

TEST(GameOptions, HelpSaysWhereTheSavesGo) {
    const std::string usage = gameUsage();
    EXPECT_NE(usage.find("$XDG_DATA_HOME/orv/map"), std::string::npos);
    EXPECT_NE(usage.find("~/.local/share/orv/map"), std::string::npos);
    EXPECT_NE(usage.find("--save-dir"), std::string::npos);
}

// The frame is 320 by 240 at scale 1. On 1280x1024 scale 5 would need 1600 pixels across, so 4 is
// used; on 1280x719 scale 3 misses by one row and gives 2. The result never rises above the wanted
// scale or drops below 1, even on 200x100.
TEST(WindowScale, IsLoweredToTheLargestThatFitsTheScreen) {
    struct Case {
        int wanted, width, height, fitting;
    };
    const Case cases[] = {
        {5, 1280, 1024, 4}, {4, 1280, 1024, 4}, {3, 1280, 1024, 3}, {1, 1280, 1024, 1},
        {5, 1600, 1200, 5}, {5, 1920, 1080, 4}, {3, 1366, 768, 3}, {3, 1280, 719, 2},
        {3, 1024, 600, 2},  {2, 639, 480, 1},   {3, 200, 100, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scaleFittingWithin(c.wanted, c.width, c.height), c.fitting)
            << c.wanted << " on " << c.width << "x" << c.height;
    // Width allows 12 and height 9; the command line's limit of 5 does not apply here.
    EXPECT_EQ(largestScaleWithin(3840, 2160), 9);
}

// The scale is chosen in real pixels, but the rectangle is in window units. For 2560x2048 pixels,
// scale 8 gives 2560x1920, which is 1280x960 in a window of 1280x1024, leaving 64 units of height,
// 32 on each side.
TEST(FullscreenPicture, IsCentredAtTheLargestWholeScale) {
    struct Case {
        int windowWidth, windowHeight, pixelsWide, pixelsHigh;
        ScreenRect picture;
    };
    const Case cases[] = {
        {1280, 1024, 1280, 1024, {0, 32, 1280, 960}},
        {1920, 1080, 1920, 1080, {320, 60, 1280, 960}},
        {1366, 768, 1366, 768, {203, 24, 960, 720}},
        {1365, 767, 1365, 767, {202, 24, 960, 720}},  // odd margins: the spare pixel goes right and above
        {1280, 960, 1280, 960, {0, 0, 1280, 960}},
        // A high-density display: twice the pixels, the picture at scale 8 in window units.
        {1280, 1024, 2560, 2048, {0, 32, 1280, 960}},
        {300, 200, 300, 200, {-10, -20, 320, 240}},  // smaller than the frame: scale 1, cut at the edges
    };
    for (const Case& c : cases) {
        const ScreenRect got = fullscreenPicture(c.windowWidth, c.windowHeight, c.pixelsWide, c.pixelsHigh);
        EXPECT_EQ((std::vector<int>{got.left, got.top, got.width, got.height}),
                  (std::vector<int>{c.picture.left, c.picture.top, c.picture.width, c.picture.height}))
            << c.windowWidth << "x" << c.windowHeight << " of " << c.pixelsWide << "x" << c.pixelsHigh;
    }
}
// Only alsa and sndio change their answer with the card; disk and dummy are turned down either
// way.
TEST(SoundDrivers, ThoseThatSpeakThroughAlsaWaitForASoundCard) {
    struct Case {
        const char* driver;
        bool withoutCard, withCard;
    };
    const Case cases[] = {
        {"pulseaudio", true, true}, {"pipewire", true, true}, {"dsp", true, true},
        {"alsa", false, true},      {"sndio", false, true},
        // A file of sound, and no sound: only when named.
        {"disk", false, false},     {"dummy", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(soundDriverWorthTrying(c.driver, false), c.withoutCard) << c.driver << " without a card";
        EXPECT_EQ(soundDriverWorthTrying(c.driver, true), c.withCard) << c.driver << " with a card";
    }
}
}  // namespace

// One axis at a time: the position is held between start and start + length - size, as in 1280 +
// 1920 - 640 = 2560. When the window is longer than the display that upper bound falls below
// start, and start wins.
TEST(WindowMove, MKeepsTheWholeWindowOnTheDisplay) {
    struct Case {
        int wanted, size, start, length, placed;
    };
    const Case cases[] = {
        {100, 960, 0, 1280, 100},    // fits where the pointer is
        {1000, 960, 0, 1280, 320},   // the pointer near the right edge
        {1279, 960, 0, 1280, 320},
        {-50, 960, 0, 1280, 0},
        {2000, 640, 1280, 1920, 2000},  // a second display to the right
        {3100, 640, 1280, 1920, 2560},
        {500, 1600, 0, 1280, 0},        // larger than the display: its top-left shows
    };
    for (const Case& c : cases) EXPECT_EQ(keptOnScreen(c.wanted, c.size, c.start, c.length), c.placed) << c.wanted;
}
