// The game's window as the game sees it: the frame buffer shown at the
// window scale of the settings, over whichever backend the program chose.
#pragma once

// Opens the window at settings.windowScale; the scale and fullscreen state
// the display actually gave are kept in the settings. 0 when none opened.
int openGameWindow(const char* title = "ORV");
void closeGameWindow();
void presentFrame();          // shows frameBuffer at windowScale
void clearGraphicsContext();  // the context's half of beginFrame
void moveWindowToPointer();   // top-left corner to the pointer, cursor shown
