// The SDL backend's messages, pause and sounds over SDL's dummy video and
// audio drivers, so no display or sound device is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/key_bindings.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_settings.h"
#include "platform/sdl/sdl_sound.h"

namespace {
class SdlBackend : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Message boxes would otherwise open on the desktop and wait for a click.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER), 0) << SDL_GetError();
        usePlatform(&sdlPlatform);
        drain();
    }
    void TearDown() override {
        stopSoundDevice();
        SDL_Quit();
    }
    // Every message the backend hands on until its queue is empty.
    std::vector<int> drain() {
        std::vector<int> taken;
        for (int message; (message = sdlPlatform.takeMessage()) != messageNone;) taken.push_back(message);
        return taken;
    }
    static void pushWindowClose() {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&event);
    }
    static void pushQuit() {
        SDL_Event event = {};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }
    static Uint32 closeLater(Uint32, void*) {
        pushWindowClose();
        return 0;
    }
    static Uint32 quitLater(Uint32, void*) {
        pushQuit();
        return 0;
    }
    static int count(const std::vector<int>& messages, int wanted) {
        int n = 0;
        for (int message : messages) n += message == wanted;
        return n;
    }
};

// A second of silence, 8-bit mono at 8000 Hz.
std::string writeSilence(const std::string& name) {
    std::string path = testing::TempDir() + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    const uint32_t samples = 8000;
    auto word = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), file);
    };
    std::fputs("RIFF", file);
    word(36 + samples, 4);
    std::fputs("WAVEfmt ", file);
    word(16, 4);
    word(1, 2);
    word(1, 2);
    word(8000, 4);
    word(8000, 4);
    word(1, 2);
    word(8, 2);
    std::fputs("data", file);
    word(samples, 4);
    for (uint32_t i = 0; i < samples; ++i) std::fputc(128, file);
    std::fclose(file);
    return path;
}
}  // namespace

TEST_F(SdlBackend, CloseRequestAndQuitBecomeTheirMessages) {
    pushWindowClose();
    pushQuit();
    std::vector<int> taken = drain();
    EXPECT_EQ(count(taken, messageClose), 1);
    EXPECT_EQ(count(taken, messageQuit), 1);
    EXPECT_EQ(sdlPlatform.takeMessage(), messageNone);
}

TEST_F(SdlBackend, PauseKeepsTakingMessagesAndHandsOnTheCloseRequestAfterwards) {
    SDL_TimerID timer = SDL_AddTimer(30, closeLater, nullptr);
    auto start = std::chrono::steady_clock::now();
    sdlPlatform.pause(150);
    auto waited = std::chrono::steady_clock::now() - start;
    SDL_RemoveTimer(timer);
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    // Taken off SDL's queue during the pause, so the desktop sees the window answer...
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT), 0);
    // ...and handed on once afterwards.
    std::vector<int> taken = drain();
    EXPECT_EQ(count(taken, messageClose), 1);
    EXPECT_EQ(count(taken, messageQuit), 0);
}

TEST_F(SdlBackend, QuitDuringAPauseIsNotLost) {
    SDL_TimerID timer = SDL_AddTimer(20, quitLater, nullptr);
    sdlPlatform.pause(100);
    SDL_RemoveTimer(timer);
    EXPECT_EQ(count(drain(), messageQuit), 1);
}

TEST_F(SdlBackend, ZeroAndNegativePausesReturnAtOnce) {
    auto start = std::chrono::steady_clock::now();
    sdlPlatform.pause(0);
    sdlPlatform.pause(-5);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(SdlBackend, ANewSoundReplacesTheOneThatPlaysAndNothingStopsIt) {
    std::string first = writeSilence("orv_first.wav");
    std::string second = writeSilence("orv_second.wav");
    startSound();
    sdlPlaySound(first.c_str());
    EXPECT_TRUE(sdlSoundPlaying());
    sdlPlaySound(second.c_str());
    EXPECT_TRUE(sdlSoundPlaying());
    sdlStopSound();
    EXPECT_FALSE(sdlSoundPlaying());
    sdlPlaySound(first.c_str());
    sdlPlaySound((testing::TempDir() + "orv_missing.wav").c_str());
    EXPECT_FALSE(sdlSoundPlaying());  // a missing file stops the old one and plays nothing
    std::remove(first.c_str());
    std::remove(second.c_str());
}

TEST_F(SdlBackend, WithoutASoundDeviceTheGameIsSilent) {
    std::string path = writeSilence("orv_silent.wav");
    // startSound was never called: no device.
    sdlPlaySound(path.c_str());
    EXPECT_FALSE(sdlSoundPlaying());
    sdlStopSound();
    std::remove(path.c_str());
}

TEST_F(SdlBackend, AFirstWindowThatCannotOpenIsReportedAndEndsTheLoop) {
    // The dummy video driver has no OpenGL, but plain windows work: the
    // display has no suitable pixel format. With no display for a message
    // box, the message goes to standard error.
    testing::internal::CaptureStderr();
    EXPECT_EQ(sdlPlatform.openWindow("ORV", 3, 16, 0).opened, 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("ERROR: Can't Find A Suitable PixelFormat."), std::string::npos) << said;
    EXPECT_TRUE(sdlWindowFailedAtStart());
    // No key could reach the game, so the loop is asked to end, once.
    std::vector<int> taken = drain();
    EXPECT_EQ(count(taken, messageQuit), 1);
    EXPECT_EQ(sdlPlatform.takeMessage(), messageNone);
    sdlPlatform.closeWindow();
}

TEST_F(SdlBackend, EveryKeyNameTheKeysScreenWritesReadsBackAsThatKey) {
    // The names a key.* line is written with, read back as the file is read.
    const Keyboard& keyboard = sdlKeyboard();
    int named = 0;
    for (int scancode = 0; scancode < keyboard.keyCount; ++scancode) {
        const std::string name = keyboard.name(scancode);
        if (name.empty()) continue;
        ++named;
        PlayerSettings chosen;
        std::string why;
        ASSERT_TRUE(applySetting(sdlSettings, "key.I", name, chosen, why)) << name << ": " << why;
        EXPECT_EQ(keysAnswering(sdlKeyBindings(), keyboard, 'I'), std::vector<int>{scancode}) << name;
    }
    sdlKeyBindings() = {};
    EXPECT_GT(named, 100);
    for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_F9})
        EXPECT_FALSE(keyboard.name(key).empty()) << SDL_GetScancodeName(key);
    EXPECT_EQ(keyboard.name(SDL_SCANCODE_COMMA), "");  // a comma would split the line's value
}
