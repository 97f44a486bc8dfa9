// The browser backend: the page's canvas, keys, pointer, Web Audio and
// message overlay behind the platform table, and the slots in IndexedDB.
// While the page is hidden no turns run.
#pragma once
#include <string>

#include "platform/platform.h"

extern const Platform webPlatform;

// Arguments from the page's query string: --clock T --script FILE --frames N
// [--fast] put the page in its test mode; none for a normal game. False for
// anything it cannot take.
bool webReadTestArguments(int argc, char** argv);
bool webTestMode();

// Reads into `directory` the slots the browser kept from earlier visits and
// other tabs; from then on every pause after a changed slot file (a save)
// writes that slot, and only it, back. `slotPath` names the file of slot 1 to 9.
using WebSlotPath = std::string (*)(int slot);
void webKeepSlots(const std::string& directory, WebSlotPath slotPath);

// Reads into `directory` the session recordings the browser kept; the page
// keeps the ones written there from then on (and forgets the ones removed).
void webKeepRecordings(const std::string& directory);

// Tells the page the game has ended with `status`, its last frame left on
// the canvas.
void webGameEnded(int status);
