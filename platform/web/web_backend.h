// The browser backend: the page's canvas, keys, pointer, Web Audio and
// message overlay behind the platform table, and the slots in IndexedDB.
#pragma once
#include <string>

#include "platform/platform.h"

extern const Platform webPlatform;

// Arguments from the page's query string: --clock T --script FILE --frames N
// [--fast] put the page in its test mode; none for a normal game. False for
// anything it cannot take.
bool webReadTestArguments(int argc, char** argv);
bool webTestMode();

// Mounts the browser's store at `directory` and reads the slots it kept from
// earlier visits; from then on every pause after a changed slot file (a save)
// writes them back. `slotPath` names the file of slot 1 to 9.
using WebSlotPath = std::string (*)(int slot);
void webKeepSlots(const std::string& directory, WebSlotPath slotPath);

// Tells the page the game has ended, its last frame left on the canvas.
void webGameEnded();
