// What the player may lay over the finished frame: the item carried by the
// pointer, the help panel (H), the event log (Tab) and the window's keys
// screen (F9). They are drawn into a
// copy of the frame just before it is shown, never into the frame buffer or
// the pick buffer, so the game's own frame, its clicks and its world stay as
// they are; with nothing to show the frame itself is presented.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/frame_buffers.h"
#include "platform/keys_screen.h"

struct Overlays {
    bool enabled = false;          // composed at all: on in the window game, off in tools and tests
    bool helpShown = false;
    bool logShown = false;
    bool helpKeyWasDown = false;   // the previous samples, so that a held key toggles once
    bool logKeyWasDown = false;
    // The last walk order the game refused: its cell and the frame it came.
    int refusedX = 0, refusedY = 0, refusedLevel = -1;
    int32_t refusedFrame = -1;
};
extern Overlays overlays;

// Samples H and Tab once; each toggles its panel on a fresh press. Reads no
// key at all while the overlays are disabled.
void readOverlayKeys();

// A walk order the game turned away (too early, too far, a member's cell):
// a cross over that cell for half a second. Only the overlay keeps it.
void noteRefusedWalk(int x, int y, int level);
inline constexpr int refusalFrames = 30;

// Whether anything would be laid over the frame now.
bool overlaysHaveSomething();

// The frame as it is to be shown: frameBuffer itself when nothing is laid
// over it, otherwise a copy with the overlays composed (valid until the next call).
const uint8_t* composeOverlays();

// presentFrame of the composed frame.
void presentWithOverlays();

// The help panel's lines, for the panel and its tests.
struct HelpLine {
    const char* keys;
    const char* does;
    int answers[4];  // the virtual keys of `keys`, to show the player's bindings instead
};
inline constexpr int helpLineCount = 17;
extern const HelpLine helpLines[helpLineCount];
// Line `line` of the help as this program shows it: without F9 where no keys
// screen opens.
const HelpLine& helpLineShown(int line);
// The keys column of a line as in force: `keys`, or, once the player bound
// any of its keys to others, the names of the keys bound.
std::string helpKeysInForce(const HelpLine& line);

// The keys screen's lines: every key the game reads but the mouse buttons,
// with what it does.
struct GameKeyLine {
    int key;
    const char* does;
};
inline constexpr int gameKeyLineCount = 38;
extern const GameKeyLine gameKeyLines[gameKeyLineCount];
// Their keys in the screen's order, for the backend that opens it.
std::vector<int> gameKeys();
// The screen's bottom line: what its last step did, or what it waits for.
std::string keysScreenSays(const KeysScreen& screen);
