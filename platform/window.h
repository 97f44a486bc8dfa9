// The game window as the game sees it, over the chosen backend.
#pragma once

int openGameWindow(const char* title, int width, int height, int colourBits, int fullscreen);
void closeGameWindow();
void presentFrame();          // shows frameBuffer at windowScale
void clearGraphicsContext();  // the context's half of beginFrame
void moveWindowToPointer();   // top-left corner to the pointer, cursor shown
