// The world maker: any level of a world painted cell by cell over the map
// view, with a palette of every cell code, brushes, rectangles, flood fill,
// stairs pairs, units, the surface generator and undo by stroke. It runs
// over the platform interface like the game, so scripted input drives it
// headless as well as a player drives it in the window.
#pragma once
#include <cstdint>
#include <string>

inline constexpr int makerUndoSteps = 1000;  // strokes kept for undo

enum class MakerTool : int { pen, rectangle, fill, stairs, units };

// What the maker shows and holds besides the world itself.
struct MakerState {
    std::string path;            // the file Control+S saves to; may be empty
    MakerTool tool = MakerTool::pen;
    int brush = 1;               // 1, 3 or 5 cells square
    uint8_t code = 60;           // what the left button paints
    int kindIndex = 0;           // into the placeable kinds: 0 a party member
    int heldUnit = -1;           // a unit picked up to be moved
    int anchor = -1;             // the rectangle's first corner, a cell of the shown level
    uint32_t surfaceSeed = 0;    // what G grows the next surface from
    bool helpShown = true;
    bool paletteShown = true;
    std::string message;         // the last thing the maker has to say
};
extern MakerState maker;

// The world to work on: the file when it can be read, else (a file not there
// yet, or none named) a new world of seed 1. False, with the reason in
// `message`, when a file is there but cannot be loaded; a new world is
// worked on then and Control+S will not write over that file.
bool openMakerWorld(const std::string& path);

// One frame of the maker: input, then the map, palette and status drawn.
void makerFrame();

// The maker as a program over whichever backend is chosen; returns 0.
int makerMain(const std::string& path);

// Whether the world in the tables may be saved; the world check's words if not.
std::string makerSaveProblem();

// Undo and redo: one stroke each; false when there is none.
bool makerUndo();
bool makerRedo();
int makerUndoCount();
