// Options of orv-tool run that act on the world around the loop.
#pragma once
#include <string>

struct RunOptions {
    std::string saveWorldPath;  // the world as a slot file after the last turn
    std::string loadWorldPath;  // a slot file to start from
    std::string saveDirectory;  // where Control+S saves, instead of the usual place
    std::string recordPath;     // the run's recording
    std::string editPath;       // --edit FILE: the world maker on FILE instead of the game
    bool edit = false;
    bool failed = false;
};

extern RunOptions runOptions;

// Checks the options before the run; non-zero ends the command.
int prepareRunWorld();
// Called by the loop after start-up and after the last turn.
void runAfterStartUp();
void runAfterLoop();

// Prints what the headless backend noted (pauses, sounds, message boxes), one
// line each, as --log shows it.
void printHeadlessLog();
