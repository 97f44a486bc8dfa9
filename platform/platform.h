// The game's only door to the machine: a small table of functions filled by
// one backend (the SDL window, or the headless backend of tests and tools).
// Game code calls the free functions below and never sees the backend.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

// Virtual keys. Letters and digits are their upper-case character codes.
enum VirtualKey : int {
    vkMouseLeft = 1,
    vkMouseRight = 2,
    vkMouseMiddle = 4,
    vkBackspace = 8,
    vkTab = 9,
    vkReturn = 13,
    vkControl = 17,
    vkEscape = 27,
    vkSpace = 32,
    // Read only by a replay's viewer, never by the game.
    vkPageUp = 33,
    vkPageDown = 34,
    vkEnd = 35,
    vkHome = 36,
    vkLeft = 37,
    vkUp = 38,
    vkRight = 39,
    vkDown = 40,
    vk0 = '0',
    vk9 = '9',
    vkA = 'A',
    vkZ = 'Z',
    vkKeypadMultiply = 106,
    vkKeypadPlus = 107,
    vkKeypadMinus = 109,
    vkKeypadDivide = 111,
    vkF1 = 112,
    vkF2 = 113,
    vkF3 = 114,
    vkF4 = 115,
    vkF5 = 116,
    vkPeriod = 190,  // the viewer's step key
    virtualKeyCount = 256
};

// What one message taken off the queue was.
enum PlatformMessage : int {
    messageNone = 0,      // the queue was empty
    messageOther = 1,     // handled by the backend
    messageQuit = 2,      // the platform asks the program to end
    messageClose = 3,     // the window's close request
};

enum MessageBoxKind : int {
    boxError = 0,         // exclamation, OK
    boxInformation = 1,   // information, OK
    boxStop = 2,          // stop sign, OK
    boxQuestion = 3,      // exclamation, Yes and No
};

// Where a pointer off the window reads, on its side: -pointerFarOutside left
// of or below the window, +pointerFarOutside right of or above it. Far enough
// that nothing anchored at the pointer (the inventory panels) reaches into
// the frame, near enough that sums of it stay inside an int.
inline constexpr int pointerFarOutside = 1 << 20;

// What opening the window gave.
struct OpenedWindow {
    int opened;      // 1, or 0 when no window could be opened
    // The frame's scale in the window: the one asked for, or the largest a
    // display too small for it fits.
    int scale;
    int fullscreen;  // 0 when the display had no fullscreen mode and the player chose a window
};

struct Platform {
    int (*keyIsDown)(int virtualKey);
    // Frame-buffer pixels from the left and from the bottom; off the window
    // see pointerFarOutside, never a value inside the frame.
    int (*pointerX)();
    int (*pointerY)();
    int (*takeMessage)();
    // The calling thread stands still; the game does not advance meanwhile.
    void (*pause)(int milliseconds);
    void (*playSound)(const char* path);  // asynchronous, replaces what plays
    void (*stopSound)();
    // Returns 1 for OK or Yes, 0 for No.
    int (*messageBox)(const char* text, const char* caption, int kind);
    int64_t (*calendarSeconds)();
    // A window of scale x the frame buffer's size.
    OpenedWindow (*openWindow)(const char* title, int scale, int colourBits, int fullscreen);
    void (*closeWindow)();
    void (*clearContext)();
    // Shows a screenWidth x screenHeight RGB block enlarged by scale.
    void (*present)(const uint8_t* rgb, int scale);
    void (*moveWindowToPointer)(int width, int height);
    void (*showCursor)();
};

void usePlatform(const Platform* backend);
const Platform& currentPlatform();

int keyDown(int virtualKey);
int pointerX();
int pointerY();
void pauseGame(int milliseconds);
void playSound(const char* path);
void stopSound();
int showMessageBox(const char* text, const char* caption, int kind);
int64_t calendarSeconds();

// Where the game's pictures and sounds live (see platform/game_directories.h).
void setGameDataDirectory(const std::string& directory);
const std::string& gameDataDirectory();
std::string gameDataPath(const std::string& relative);  // directory + "/" + relative

// Where the save slots' files go; empty (the default) means map/ in the data
// directory. Recordings go into record/ beside it; a replay sends the saves
// it makes to a scratch directory.
void setSaveDirectory(const std::string& directory);
std::string saveDirectory();
// The folder that holds the save directory.
std::string saveRoot();

// The directory holding the running executable.
std::string executableDirectory();

// Key names of scripts and tools ("A", "F1", "KeypadPlus", "MouseLeft" ...);
// -1 for an unknown name.
int virtualKeyFromName(const std::string& name);
const char* virtualKeyName(int virtualKey);

// A replay's speeds, times the recorded pace: + and - halve and double it
// within these, as far as --speed may set it.
inline constexpr double slowestPlaybackSpeed = 1.0 / 16;
inline constexpr double fastestPlaybackSpeed = 64;
inline bool playbackSpeedAllowed(double speed) { return speed >= slowestPlaybackSpeed && speed <= fastestPlaybackSpeed; }

// The line a replay shows over the frame (the turn, the length, the speed);
// empty while a game is played. The overlays draw it, never the game's frame.
void setPlaybackLine(const std::string& line);
const std::string& playbackLine();

// The frame as the game would show it now, its overlays composed onto its
// last frame: what a replay shows while it holds a frame (paused, or waiting
// for its clock), so that its line stays current. The window's game hands
// its composer over; without one the game's frame is shown as it is.
using FrameComposer = const uint8_t* (*)();
void setFrameComposer(FrameComposer composer);
const uint8_t* composedFrame();

// The keys the player bound to a virtual key in place of the usual ones,
// as the help shows them; null while the usual keys answer it.
void setBoundKeyLabel(int virtualKey, const std::string& label);
const char* boundKeyLabel(int virtualKey);
