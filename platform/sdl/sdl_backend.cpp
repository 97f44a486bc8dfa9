#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <mutex>
#include <thread>

#include "platform/keys_screen.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_settings.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_window.h"

namespace {
// Requests that arrived while the game stood still in a pause, handed on
// by the next takeMessage.
bool closeHeld = false;
bool quitHeld = false;
bool firstOpenFailed = false;
bool failureQuitSent = false;
bool fullscreenSwitchWanted = false;

// SIGINT and SIGTERM: the loop ends at its next message; a box, which waits
// for the player, is ended from the signal's own thread. A display that
// refused the window ends the loop the same way.
std::atomic<bool> endWanted{false};
bool ending() { return endWanted || sdlDisplayRefused(); }
bool endSent = false;  // the loop is told once
std::mutex boxLock;  // held by the signal's thread while it ends the game
bool boxShowing = false;

// The sound as the player set it; F6 mutes, F7 and F8 turn it down and up.
int volume = 100;
bool muted = false;

void changeSound(SDL_Scancode key) {
    changeSound(key == SDL_SCANCODE_F6 ? SoundKey::mute : key == SDL_SCANCODE_F8 ? SoundKey::louder : SoundKey::quieter,
                volume, muted);
    sdlSetVolume(volume, muted);
}

int messageOf(const SDL_Event& event) {
    // F6 to F9 and F11 act on the press itself, so a tap is enough; the game
    // never sees them. The keys screen, while open, takes every other press.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        const SDL_Scancode key = event.key.keysym.scancode;
        if (key == SDL_SCANCODE_F11)
            fullscreenSwitchWanted = true;
        else if (key == SDL_SCANCODE_F6 || key == SDL_SCANCODE_F7 || key == SDL_SCANCODE_F8)
            changeSound(key);
        else if (key == SDL_SCANCODE_F9)
            sdlToggleKeysScreen();
        else if (keysScreen.open)
            sdlKeysScreenKey(key);
    }
    // An arrow held on the keys screen goes on picking, as in any list.
    if (event.type == SDL_KEYDOWN && event.key.repeat && keysScreen.open && !keysScreen.waiting) {
        const int usual = sdlKeyboard().usual(event.key.keysym.scancode);
        if (usual == vkUp || usual == vkDown || usual == vkLeft || usual == vkRight)
            sdlKeysScreenKey(event.key.keysym.scancode);
    }
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT && keysScreen.open)
        keysScreenClick(sdlPointerX(), sdlPointerY());
    sdlLetGo(event);
    if (event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED) sdlGamepadEvent(event);
    if (event.type == SDL_QUIT) return messageQuit;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) return messageClose;
    return messageOther;
}

int takeMessage() {
    if (ending() && !endSent) {
        endSent = true;
        return messageQuit;
    }
    if (firstOpenFailed && !failureQuitSent) {
        failureQuitSent = true;
        return messageQuit;
    }
    if (quitHeld) {
        quitHeld = false;
        return messageQuit;
    }
    if (closeHeld) {
        closeHeld = false;
        return messageClose;
    }
    // Between two turns, never inside a pause or a save's progress lines.
    if (fullscreenSwitchWanted) {
        fullscreenSwitchWanted = false;
        sdlToggleFullscreen();
        savePlayerSetting("fullscreen", sdlFullscreen() ? "yes" : "no");
        return messageOther;
    }
    SDL_Event event;
    if (!SDL_PollEvent(&event)) return messageNone;
    return messageOf(event);
}

// The game stands still, but the desktop's messages are still taken, so the
// window is never thought hung and the key state stays current.
void pause(int milliseconds) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (ending()) return;
        auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return;
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, static_cast<int>(left))) continue;
        int message = messageOf(event);
        if (message == messageClose) closeHeld = true;
        if (message == messageQuit) quitHeld = true;
    }
}

int showBox(const char* text, const char* caption, int kind) {
    if (kind == boxQuestion) {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        };
        const SDL_MessageBoxData box = {SDL_MESSAGEBOX_WARNING, nullptr, caption, text, 2, buttons, nullptr};
        int answer = 1;
        if (SDL_ShowMessageBox(&box, &answer) != 0) {
            // No box to ask with: keep going, the safe answer.
            std::fprintf(stderr, "%s: %s\n", caption, text);
            return 1;
        }
        return answer == 1 ? 1 : 0;
    }
    Uint32 flags = kind == boxInformation ? SDL_MESSAGEBOX_INFORMATION
                   : kind == boxStop      ? SDL_MESSAGEBOX_ERROR
                                          : SDL_MESSAGEBOX_WARNING;
    if (SDL_ShowSimpleMessageBox(flags, caption, text, nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption, text);
    return 1;
}

int messageBox(const char* text, const char* caption, int kind) {
    {
        std::lock_guard<std::mutex> hold(boxLock);
        if (ending()) return 1;
        boxShowing = true;
    }
    const int answer = showBox(text, caption, kind);
    std::lock_guard<std::mutex> hold(boxLock);
    boxShowing = false;
    return answer;
}

int64_t seconds() { return static_cast<int64_t>(time(nullptr)); }

// Once a frame: the gamepad's stick moves the pointer; a new window scale
// (F1 to F5) is the player's, and kept.
int shownScale = 0;
void present(const uint8_t* rgb, int scale) {
    sdlGamepadTick();
    sdlPresent(rgb, scale);
    if (scale != shownScale && shownScale != 0) savePlayerSetting("scale", std::to_string(scale));
    shownScale = scale;
}

OpenedWindow openWindow(const char* title, int scale, int colourBits, int fullscreenFlag) {
    const OpenedWindow window = sdlOpenWindow(title, scale, colourBits, fullscreenFlag);
    if (!window.opened && !sdlWindowEverOpened()) firstOpenFailed = true;
    return window;
}

void moveWindowToPointer(int width, int height) {
    int x = 0, y = 0;
    pointerOnScreen(x, y);
    sdlPlaceWindow(x, y, width, height);
}
}  // namespace

const Platform sdlPlatform = {
    sdlKeyIsDown, sdlPointerX, sdlPointerY, takeMessage, pause, sdlPlaySound, sdlStopSound,
    messageBox, seconds, openWindow, sdlCloseWindow, sdlClearContext, present,
    moveWindowToPointer, sdlShowCursor,
};

namespace {
void (*endingNow)() = nullptr;
}  // namespace

void sdlEndOnSignals(void (*endNow)()) {
    endingNow = endNow;
    sigset_t both;
    sigemptyset(&both);
    sigaddset(&both, SIGINT);
    sigaddset(&both, SIGTERM);
    // Blocked here, before SDL starts threads of its own, so that only the
    // waiting thread below ever takes them.
    pthread_sigmask(SIG_BLOCK, &both, nullptr);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::thread([both, endNow] {
        int taken = 0;
        sigwait(&both, &taken);
        endWanted = true;
        // The loop needs a turn to end; a box would wait for ever.
        for (int waited = 0;; waited += 10) {
            {
                std::lock_guard<std::mutex> hold(boxLock);
                if (boxShowing) endNow();
            }
            if (waited >= 3000) {
                std::fprintf(stderr, "orv: the game did not end within 3 seconds of the signal\n");
                _exit(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }).detach();
}

#ifndef ORV_APP_ID
#define ORV_APP_ID "orv"
#endif

bool startSdl(const SdlStart& start) {
    // The window's class is the desktop entry's ID, so the desktop knows the
    // window as that entry's (a class the player set is kept).
    setenv("SDL_VIDEO_X11_WMCLASS", ORV_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", ORV_APP_ID, 0);
    // The window's close request opens the title menu; it must not quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Switching to another program leaves the fullscreen game on its screen.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    // Without gamepads the game is played as ever.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Without a display SDL falls back to drivers that draw nowhere; no key
    // could reach a game running there.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        SDL_Quit();
        SDL_SetError("no X11 or Wayland display, only an invisible video driver");
        return false;
    }
    SDL_DisableScreenSaver();
    sdlWatchTheDisplay(endingNow);
    createCrossHair();
    sdlStartFullscreen(start.fullscreen);
    startSound(start.verbose);
    return true;
}

void sdlStartSound(int percent, bool mute) {
    volume = percent;
    muted = mute;
    sdlSetVolume(volume, muted);
}

void stopSdl() {
    sdlCloseGamepads();
    stopSoundDevice();
    freeCrossHair();
    SDL_Quit();
}

bool sdlWindowFailedAtStart() { return firstOpenFailed; }
