// The keys screen of the window (F9): the game's keys, each with the keys
// answering it, where the player picks one and presses the key to bind to
// it. The backend with a keyboard drives it and, while it is open, answers
// the game no key at all; the game only lays it over the shown frame. A
// backend without one never opens it, and nothing is drawn.
#pragma once
#include <string>
#include <vector>

#include "platform/key_bindings.h"

struct KeysScreen {
    bool open = false;
    int selected = 0;       // the line picked
    bool waiting = false;   // the next key pressed is bound to the selected line
    std::vector<int> lines;               // the game's keys, in the screen's order
    std::vector<std::string> keysShown;   // the keys answering each line
    BindingOutcome said;                  // what the last step did
};
extern KeysScreen keysScreen;

// The game's keys, set once by the program before the screen can open.
void setKeysScreenLines(const std::vector<int>& virtualKeys);
// The screen while it is open, or null.
const KeysScreen* shownKeysScreen();

// Its place in the frame (pixels from the left and the bottom): two columns
// of lines in the small font, the first line's baseline at the top.
inline constexpr int keysScreenRows = 19;
inline constexpr int keysScreenColumnWidth = 156;
inline constexpr int keysScreenLeft = 6;
inline constexpr int keysScreenTopLine = 215;
inline constexpr int keysScreenPitch = 10;
// The left end and the baseline of a line.
void keysScreenLinePlace(int line, int& left, int& baseline);
// The line under a frame pixel, or -1.
int keysScreenLineAt(int x, int y);

// Opens the screen, or closes it.
void toggleKeysScreen(const KeyBindings& bindings, const Keyboard& keyboard);
// A fresh press of a physical key while the screen is open: Up, Down, Left
// and Right (by their usual answers, whatever is bound) pick a line, Return
// waits for a key, Backspace gives the line its usual keys back, Escape
// closes; while waiting the key pressed is bound, Escape keeps the line as it
// was. True when the bindings changed.
bool keysScreenPress(KeyBindings& bindings, const Keyboard& keyboard, int key);
// A click at a frame pixel: picks the line there; a click on the line
// already picked waits for its key.
void keysScreenClick(int x, int y);
