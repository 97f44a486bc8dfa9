// The program's spine: start-up, the loop, one game frame, shutdown.
#pragma once

// Empties one message off the platform's queue; 1 if it took one.
int pumpMessages();

// Clears both buffers and counts the frame.
void beginFrame();

// One game frame: the nineteen blocks in order.
void gameFrame();

// Blocks 1 to 3: the view kept on the level, the map view, the status lines
// and the party panel; also what orv-tool render draws.
void drawGameScreen();

// One pass of the loop: the messages, the game frame, the overlays' keys,
// the frame shown, then the view and file keys. Tools and tests that play
// turn by turn call this, so they play what the program plays.
void loopPass();

// The program entry over whichever platform backend was chosen; returns 0.
int gameMain();

// Hooks for tools: called once between resetWorld and the window opening,
// and once after the loop ends before the window closes.
using GameHook = void (*)();
void setGameHooks(GameHook afterStartUp, GameHook afterLoop);
