// The headless backend: input comes from a script, pauses advance a virtual
// clock, frames are captured instead of shown, message boxes and sounds are
// recorded. Tests and orv-tool run the real game loop over it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/input_script.h"
#include "platform/platform.h"

extern const Platform headlessPlatform;

// Something the game asked of the machine, with the loop turn it happened on.
struct HeadlessEvent {
    enum Kind { pause, sound, soundStopped, messageBox, windowOpened, windowClosed } kind;
    int turn;
    int milliseconds = 0;   // pause
    std::string text;       // sound path, message text, window title
    std::string caption;    // message caption
};

// Back to a fresh state: no script, no keys down, pointer outside, turn 0,
// clock 0, no events, no turn limit.
void headlessReset();

void headlessSetScript(std::vector<ScriptLine> lines);

// The loop ends after this many turns (the quit message arrives in the last
// turn's pump); 0 = no limit.
void headlessSetTurnLimit(int turns);
void headlessSetCalendar(int64_t seconds);

// Direct control for tests that run single frames.
void headlessSetKey(int virtualKey, bool down);
void headlessSetPointer(int x, int y);   // frame-buffer pixels
void headlessPointerOutside();
void headlessQueueMessage(int message);  // messageQuit or messageClose, taken by the next pump

int headlessTurn();                       // turns begun so far
int64_t headlessVirtualMilliseconds();    // sum of all pauses
bool headlessWindowOpen();
const std::vector<HeadlessEvent>& headlessEvents();
void headlessClearEvents();

// Called with each presented frame (RGB, 320 x 240, row 0 at the bottom).
void headlessOnPresent(std::function<void(int turn, const uint8_t* rgb)> callback);
// The last presented frame; empty before the first.
const std::vector<uint8_t>& headlessLastFrame();
// Whether the last frame is kept (it is after a reset): a long run that never
// looks at it need not copy every frame.
void headlessKeepLastFrame(bool keep);
