/*
 * Edits the world tables in place: terrain codes are painted, stairs set in pairs, units moved,
 * added or removed, and the result saved. A frame reads the keys, then the mouse buttons, then
 * draws, all three sharing the maker settings, the live terrain and units arrays and the private
 * work record. A change reaches the live tables at once and is also noted in the open stroke,
 * which becomes one undo step when it closes. Edits therefore belong between beginStroke and
 * endStroke and go through setCell or touchUnit, or are noted by hand as the surface generator's
 * are. openMakerWorld has to run before the first frame, since it fills the palette and kind
 * lists.
 */
#include "core/maker.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <vector>

#include "base/config.h"
#include "base/frame_buffers.h"
#include "base/game_state.h"
#include "base/room_table.h"
#include "base/tables.h"
#include "base/terrain.h"
#include "base/view.h"
#include "core/main_loop.h"
#include "core/new_game.h"
#include "core/startup.h"
#include "persist/save_slots.h"
#include "persist/world_check.h"
#include "persist/world_file.h"
#include "platform/platform.h"
#include "render/draw.h"
#include "render/game_window.h"
#include "render/images.h"
#include "render/map_view.h"
#include "render/text.h"
#include "rules/kinds.h"
#include "world/surface.h"

// Two fields use a negative value for none: anchor, otherwise a cell packed as y * mapSize + x,
// and heldUnit, otherwise a row of units.
MakerState maker;

namespace {
// The palette: every code the game knows, twenty to a row over the bottom of
// the map; the map's own cells above it, and two status lines at the top.
constexpr int paletteColumns = viewColumns;
constexpr int paletteRows = 4;
constexpr int paletteTop = paletteRows * tileSize;  // rows 0 .. 63
// Rows count upward from the bottom of the frame, so this is just under the top edge and
// subtracting moves down.
constexpr int statusY = screenHeight - 2;

// One terrain cell, by its index in the whole terrain array, so a single stroke can span levels.
struct CellEdit {
    int index;
    uint8_t before, after;
};
// Whole records are kept, so undo restores every field of a unit and not only the ones a tool set.
struct UnitEdit {
    int row;
    Unit before, after;
};
// Everything one press of the left (or right) button changed.
struct Stroke {
    std::vector<CellEdit> cells;
    std::vector<UnitEdit> units;
    bool empty() const { return cells.empty() && units.empty(); }
};

// The undo and redo lists together never exceed makerUndoSteps: undo and redo only move a stroke
// from one to the other, and closing a new stroke trims the first and empties the second.
struct Work {
    std::deque<Stroke> undo;
    std::vector<Stroke> redo;
    Stroke open;                         // the stroke being made
    // Lets a cell painted again in the same stroke find its entry instead of adding another.
    std::map<int, size_t> openCell;      // terrain index -> place in open.cells
    std::map<int, size_t> openUnit;
    bool strokeOpen = false;
    bool wasDown[256] = {};              // the previous samples, for fresh presses
    std::vector<uint8_t> palette;        // the known codes, in code order
    std::vector<int> kinds;              // 1 (a party member) then every other known kind
};
Work work;

// True only in the frame a key goes down. Each call overwrites the stored sample, so a key may be
// asked about once per frame; a second call in that frame would answer false.
bool fresh(int key) {
    const bool down = keyDown(key) != 0;
    const bool pressed = down && !work.wasDown[key];
    work.wasDown[key] = down;
    return pressed;
}

void say(const std::string& text) { maker.message = text; }

// --- Strokes -------------------------------------------------------------

void beginStroke() {
    // Whatever the last stroke held is discarded here, and both lookup maps go with it because
    // their places refer to its vectors.
    work.open = Stroke{};
    work.openCell.clear();
    work.openUnit.clear();
    work.strokeOpen = true;
}

// Closes the stroke and files it as one undo step. Calling it with no stroke open does nothing,
// which lets makerUndo, makerRedo and the off-map case call it freely.
void endStroke() {
    if (!work.strokeOpen) return;
    work.strokeOpen = false;
    // A stroke that changed nothing back is no step.
    std::erase_if(work.open.cells, [](const CellEdit& e) { return e.before == e.after; });
    // The tools write through the reference touchUnit hands out, so the final state of a row is
    // known only now.
    for (UnitEdit& e : work.open.units) e.after = units[e.row];
    // Leaving before redo is cleared means a click that changed nothing, such as picking a unit
    // up, does not cost the user the redo list.
    if (work.open.empty()) return;
    work.undo.push_back(std::move(work.open));
    if (static_cast<int>(work.undo.size()) > makerUndoSteps) work.undo.pop_front();
    // The undone strokes recorded values for a world that this new step has changed, so they can
    // no longer be replayed.
    work.redo.clear();
}

// Cells off the grid are dropped silently, which lets the brush hang over the map's edge.
void setCell(int level, int x, int y, uint8_t code) {
    if (!cellOnGrid(x, y, level)) return;
    const int index = cellIndex(level, x, y);
    // Only the first touch stores the old code. A cell going 3, then 7, then 9 in one stroke keeps
    // one entry with before 3 and after 9, so undo returns it to 3.
    auto [place, added] = work.openCell.try_emplace(index, work.open.cells.size());
    if (added) work.open.cells.push_back({index, terrain[index], code});
    work.open.cells[place->second].after = code;
    terrain[index] = code;
}

// The record as it was before this stroke first touched it.
Unit& touchUnit(int row) {
    // A second touch leaves the stored record alone. Call this before changing the row: the copy
    // is taken at the call, and the reference returned is to the live record.
    if (work.openUnit.try_emplace(row, work.open.units.size()).second)
        work.open.units.push_back({row, units[row], units[row]});
    return units[row];
}

// Writes stored values rather than differences, so strokes must be undone newest first and redone
// in the reverse of that. Within a stroke a cell or row has one entry, so the order there does not
// matter.
void apply(const Stroke& stroke, bool forward) {
    for (const CellEdit& e : stroke.cells) terrain[e.index] = forward ? e.after : e.before;
    for (const UnitEdit& e : stroke.units) units[e.row] = forward ? e.after : e.before;
}

// --- The tools -----------------------------------------------------------

int unitAt(int x, int y, int level) {
    // Inactive rows are passed over, and the lowest row wins if several units share the cell.
    for (int i = 0; i < unitCapacity; ++i) {
        const Unit& u = units[i];
        if (u.active == 1 && u.x == x && u.y == y && u.level == level) return i;
    }
    return -1;
}

void paintBrush(int x, int y) {
    // Integer halving gives the reach to each side: brush 1 reaches 0 and paints one cell, 3
    // reaches 1 and paints nine, 5 reaches 2 and paints twenty-five.
    const int reach = maker.brush / 2;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) setCell(game.viewLevel, x + dx, y + dy, maker.code);
}

// The two corners may come in either order, and both are included. The level painted is the one in
// view at the release.
void paintRectangle(int from, int x, int y) {
    const int x0 = std::min(from % mapSize, x), x1 = std::max(from % mapSize, x);
    const int y0 = std::min(from / mapSize, y), y1 = std::max(from / mapSize, y);
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx) setCell(game.viewLevel, cx, cy, maker.code);
}

// The cells joined to (x, y) side by side that share its code take the
// painting code.
void floodFill(int x, int y) {
    const int level = game.viewLevel;
    const uint8_t old = terrain[cellIndex(level, x, y)];
    // Without this the painted cells would still match the old code, and neighbours would push
    // each other back for ever.
    if (old == maker.code) return;
    std::vector<int> todo{y * mapSize + x};
    while (!todo.empty()) {
        const int cell = todo.back();
        todo.pop_back();
        const int cx = cell % mapSize, cy = cell / mapSize;
        // A cell can be pushed by several neighbours before it is taken off; the later copies find
        // it already painted and stop here.
        if (terrain[cellIndex(level, cx, cy)] != old) continue;
        setCell(level, cx, cy, maker.code);
        // The packed number has no gap between rows, so without the edge tests a step left from x
        // = 0 would land at the far end of the neighbouring row.
        if (cx > 0) todo.push_back(cell - 1);
        if (cx < mapSize - 1) todo.push_back(cell + 1);
        if (cy > 0) todo.push_back(cell - mapSize);
        if (cy < mapSize - 1) todo.push_back(cell + mapSize);
    }
}

// A click on either half of a pair takes both away, leaving floor; anywhere
// else a stairs down goes here and its stairs up on the level below.
void stairsPair(int x, int y) {
    // Both halves share x and y and are changed in the caller's single stroke, so one undo brings
    // back or removes the pair together.
    const int level = game.viewLevel;
    const uint8_t here = terrain[cellIndex(level, x, y)];
    if (here == codeStairsDown && level + 1 < levelCount && terrain[cellIndex(level + 1, x, y)] == codeStairsUp) {
        setCell(level, x, y, codeFloor);
        setCell(level + 1, x, y, codeFloor);
        say("stairs pair removed");
    } else if (here == codeStairsUp && level > 0 && terrain[cellIndex(level - 1, x, y)] == codeStairsDown) {
        setCell(level, x, y, codeFloor);
        setCell(level - 1, x, y, codeFloor);
        say("stairs pair removed");
    } else if (level + 1 < levelCount) {
        setCell(level, x, y, codeStairsDown);
        setCell(level + 1, x, y, codeStairsUp);
        say("stairs down here, up on level " + std::to_string(level + 1));
    } else {
        say("no level below level 9 for the stairs to lead to");
    }
}

// Destination, action and target are reset along with the position, so that no order from the old
// place carries over to the new one.
void standUnit(Unit& u, int x, int y, int level) {
    u.x = static_cast<uint16_t>(x);
    u.y = static_cast<uint16_t>(y);
    u.level = static_cast<uint16_t>(level);
    u.destX = u.x;
    u.destY = u.y;
    u.action = actionIdle;
    u.target = -1;
}

// A monster of the kind stands where a new world would stand it: at home on
// its cell, in the room holding it, made by its kind's own values.
void placeMonster(int row, int kind, int x, int y, int level) {
    // Touched before the record is wiped, so the stroke keeps what the row held.
    Unit& u = touchUnit(row);
    u = Unit{};
    standUnit(u, x, y, level);
    u.homeX = u.x;
    u.homeY = u.y;
    u.homeLevel = u.level;
    u.homeRoom = roomAt(x, y, level);
    u.active = 1;
    u.createdMark = 1;
    u.homeLabel = 255;
    makeCreature(row, kind);
}

// The cases are tried in order: remove, put down the held unit, pick up the one standing here,
// place a new monster. The caller opens and closes the stroke around it.
void unitClick(int x, int y, bool remove) {
    const int level = game.viewLevel;
    const int standing = unitAt(x, y, level);
    if (remove) {
        if (standing < 0) return;
        if (standing < firstMonster) {
            say("party members are moved, never removed");
            return;
        }
        touchUnit(standing) = Unit{};
        say("unit " + std::to_string(standing) + " removed");
        return;
    }
    if (maker.heldUnit >= 0) {
        // The held unit stays in the tables where it was, so clicking its own cell also counts as
        // taken.
        if (standing >= 0) return say("that cell is taken");
        Unit& u = touchUnit(maker.heldUnit);
        standUnit(u, x, y, level);
        // Rows below firstMonster are the party and take the cell as their resting place; other
        // rows take it as their home, with the room looked up afresh.
        if (maker.heldUnit < firstMonster) {
            u.restX = u.x;
            u.restY = u.y;
            u.restLevel = u.level;
        } else {
            u.homeX = u.x;
            u.homeY = u.y;
            u.homeLevel = u.level;
            u.homeRoom = roomAt(x, y, level);
        }
        say("unit " + std::to_string(maker.heldUnit) + " moved");
        maker.heldUnit = -1;
        return;
    }
    if (standing >= 0) {
        // Only the row number is remembered. The record is untouched until the unit is put down,
        // so letting go of it needs no repair.
        maker.heldUnit = standing;
        say("unit " + std::to_string(standing) + " picked up: click where it goes");
        return;
    }
    const int kind = work.kinds[static_cast<size_t>(maker.kindIndex)];
    if (kind == 1) return say("the seven members are all in the world: click one to move it");
    int row = -1;
    // A row is free only if it is both inactive and without a kind; an inactive row that still has
    // a kind is not reused. The loop stops at the first free one.
    for (int i = firstMonster; i < unitCapacity && row < 0; ++i)
        if (units[i].active == 0 && units[i].kind == 0) row = i;
    if (row < 0) return say("every unit row is in use");
    placeMonster(row, kind, x, y, level);
    say(std::string(kindTableName(kind) ? kindTableName(kind) : "unit") + " placed as unit " + std::to_string(row));
}

// --- Input ---------------------------------------------------------------

bool pointerCell(int& x, int& y) {
    const int px = pointerX(), py = pointerY();
    // While the palette is shown its whole strip is closed to the map, including places in it that
    // hold no code. x and y mean something only when this returns true.
    return insideFrame(px, py) && (py >= paletteTop || !maker.paletteShown) && cellAtPixel(px, py, x, y) && cellOnGrid(x, y, game.viewLevel);
}

int paletteIndexAt(int px, int py) {
    if (!maker.paletteShown || !insideFrame(px, py) || py >= paletteTop) return -1;
    // Pixel rows count from the bottom but palette rows from the top, hence the turn-round. With
    // 16-pixel tiles and twenty columns, pixel (35, 20) is in tile row 1 and column 2, giving (3 -
    // 1) * 20 + 2 = 42.
    const int index = (paletteRows - 1 - py / tileSize) * paletteColumns + px / tileSize;
    // The last palette row may be partly filled; its blank places answer -1 like a point outside.
    return index < static_cast<int>(work.palette.size()) ? index : -1;
}

// Slot 0 means the file the maker was opened with. The world is checked first, so tables with a
// reported problem never reach a file.
void save(int slot) {
    const std::string problem = makerSaveProblem();
    if (!problem.empty()) return say("not saved: " + problem);
    const std::string path = slot > 0 ? slotFilePath(slot) : maker.path;
    // The path is empty when none was given or when the given file could not be loaded; a numbered
    // slot still works then.
    if (path.empty()) return say("no file to save to: Ctrl+S and a digit saves to a slot");
    std::string error;
    say(writeWorldFile(path, error) ? "saved " + path : "not saved: " + error);
}

void keys() {
    const bool control = keyDown(vkControl) != 0;
    // Every key is sampled each frame, Control or not, so that a key let go
    // together with Control counts again when it comes back.
    const bool undo = fresh('Z'), redo = fresh('Y'), saving = fresh('S');
    if (control && undo) makerUndo() ? say("undone") : say("nothing to undo");
    if (control && redo) makerRedo() ? say("redone") : say("nothing to redo");
    if (control && saving) {
        int slot = 0;
        // The digits are read as held, in the one frame S goes down, so the digit has to be down
        // by then; otherwise slot stays 0. The lowest digit held wins.
        for (int d = 1; d <= 9 && slot == 0; ++d)
            if (keyDown(vk0 + d)) slot = d;
        save(slot);
    }
    bool brushes[3] = {};
    for (int b = 0; b < 3; ++b) brushes[b] = fresh(vk0 + 1 + 2 * b);
    const bool generate = fresh('G'), help = fresh('H'), next = fresh('N'), back = fresh('B');
    bool tools[5] = {};
    const struct {
        int key;
        MakerTool tool;
    } toolKeys[] = {{'P', MakerTool::pen}, {'R', MakerTool::rectangle}, {'F', MakerTool::fill},
                    {'T', MakerTool::stairs}, {'U', MakerTool::units}};
    for (int t = 0; t < 5; ++t) tools[t] = fresh(toolKeys[t].key);
    // With Control held these letters and digits do nothing here, so choosing slot 3 does not also
    // set the brush to 3.
    if (!control) {
        for (int b = 0; b < 3; ++b)
            if (brushes[b]) maker.brush = 1 + 2 * b;
        for (int t = 0; t < 5; ++t)
            if (tools[t]) {
                maker.tool = toolKeys[t].tool;
                // A rectangle half drawn or a unit in hand belongs to the tool being left, so both
                // are forgotten.
                maker.anchor = maker.heldUnit = -1;
            }
        const int kindCount = static_cast<int>(work.kinds.size());
        if (next) maker.kindIndex = (maker.kindIndex + 1) % kindCount;
        // Adding the count before taking one off keeps the remainder from going negative: with 12
        // kinds, index 0 steps back to 11.
        if (back) maker.kindIndex = (maker.kindIndex + kindCount - 1) % kindCount;
        if (generate) {
            beginStroke();
            // The generator writes straight into terrain, past setCell, so the first two levels
            // are copied beforehand and compared afterwards to learn what to note in the stroke.
            std::vector<uint8_t> before(terrain, terrain + 2 * cellsPerLevel);
            std::string error;
            if (generateSurface(maker.surfaceSeed, error)) {
                for (int i = 0; i < 2 * cellsPerLevel; ++i)
                    if (terrain[i] != before[static_cast<size_t>(i)])
                        work.open.cells.push_back({i, before[static_cast<size_t>(i)], terrain[i]});
                say("surface of seed " + std::to_string(maker.surfaceSeed));
                game.viewLevel = 0;
                // The next press makes a different surface; undo restores the terrain but not this
                // number.
                ++maker.surfaceSeed;
            } else {
                say(error);
            }
            endStroke();
        }
        if (help) maker.helpShown = !maker.helpShown;
    }
    // The level changes once per press, while the arrows below are read as held and scroll one
    // cell every frame.
    if (fresh(vkKeypadPlus) && game.viewLevel < levelCount - 1) ++game.viewLevel;
    if (fresh(vkKeypadMinus) && game.viewLevel > 0) --game.viewLevel;
    if (keyDown(vkUp)) ++game.viewY;
    if (keyDown(vkDown)) --game.viewY;
    if (keyDown(vkRight)) ++game.viewX;
    if (keyDown(vkLeft)) --game.viewX;
    if (fresh(vkTab)) maker.paletteShown = !maker.paletteShown;
    // Keeps a full screen of cells inside the map, since the arrows above move the view without
    // looking at its edges.
    game.viewX = std::clamp(game.viewX, 0, mapSize - viewColumns);
    game.viewY = std::clamp(game.viewY, 0, mapSize - viewRows);
    if (fresh(vkEscape)) game.quitRequested = 1;
}

// Turns the mouse into strokes. The checks go from the palette to a rectangle's release, then to a
// pointer off the map, and only then to the current tool.
void buttons() {
    const bool left = keyDown(vkMouseLeft) != 0, right = keyDown(vkMouseRight) != 0;
    const bool leftFresh = left && !work.wasDown[vkMouseLeft], rightFresh = right && !work.wasDown[vkMouseRight];
    const bool leftReleased = !left && work.wasDown[vkMouseLeft];
    // Stored before any of the returns below, so a press made on the palette is no longer fresh
    // when the pointer is dragged onto the map. The release above needs the old samples, which is
    // why fresh() is not used.
    work.wasDown[vkMouseLeft] = left;
    work.wasDown[vkMouseRight] = right;

    const int slot = paletteIndexAt(pointerX(), pointerY());
    if (slot >= 0) {
        if (leftFresh || rightFresh) maker.code = work.palette[static_cast<size_t>(slot)];
        return;
    }
    int x = 0, y = 0;
    const bool onMap = pointerCell(x, y);
    // Comes ahead of the off-map exit, so a release that reaches this point without a cell still
    // drops the anchor, painting nothing.
    if (maker.tool == MakerTool::rectangle && leftReleased && maker.anchor >= 0) {
        if (onMap) {
            beginStroke();
            paintRectangle(maker.anchor, x, y);
            endStroke();
        }
        maker.anchor = -1;
        return;
    }
    if (!onMap) {
        // A pen stroke ends when the pointer leaves the map, so what was painted so far becomes
        // its own undo step.
        endStroke();
        return;
    }
    if (rightFresh) {
        if (maker.tool == MakerTool::units) {
            beginStroke();
            unitClick(x, y, true);
            endStroke();
        } else {
            maker.code = terrain[cellIndex(game.viewLevel, x, y)];
        }
        return;
    }
    switch (maker.tool) {
        case MakerTool::pen:
            if (leftFresh) beginStroke();
            // Asks for an open stroke as well as the button: after an undo in mid-drag or a trip
            // off the map, painting resumes only with a new press. A whole drag is thus one undo
            // step.
            if (left && work.strokeOpen) paintBrush(x, y);
            if (!left) endStroke();
            break;
        case MakerTool::rectangle:
            if (leftFresh) maker.anchor = y * mapSize + x;
            break;
        case MakerTool::fill:
        case MakerTool::stairs:
        case MakerTool::units:
            if (!leftFresh) break;
            // These tools act once per press, so the stroke opens and closes within the same
            // frame.
            beginStroke();
            if (maker.tool == MakerTool::fill) floodFill(x, y);
            if (maker.tool == MakerTool::stairs) stairsPair(x, y);
            if (maker.tool == MakerTool::units) unitClick(x, y, false);
            endStroke();
            break;
    }
}

// --- Drawing -------------------------------------------------------------

void frameCell(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    // Tiles are 16 pixels wide, so the far edge is at +15 and the outline stays inside the cell.
    drawLine(x, y, x + 15, y, r, g, b);
    drawLine(x, y + 15, x + 15, y + 15, r, g, b);
    drawLine(x, y, x, y + 15, r, g, b);
    drawLine(x + 15, y, x + 15, y + 15, r, g, b);
}

void drawPalette() {
    for (int y = 0; y < paletteTop; ++y)
        for (int x = 0; x < screenWidth; ++x) putPixel(x, y, 20, 20, 28);
    for (size_t i = 0; i < work.palette.size(); ++i) {
        const int x = static_cast<int>(i) % paletteColumns * tileSize;
        // The inverse of paletteIndexAt: entry 42 is row 2, column 2 and goes to x = 32, y = 16.
        // Change the two together, or clicks will pick a neighbour of the code shown.
        const int y = (paletteRows - 1 - static_cast<int>(i) / paletteColumns) * tileSize;
        const int picture = cellPicture(work.palette[i]);
        if (picture) drawImage(x, y, picture);
        else frameCell(x + 2, y + 2, 90, 90, 90);  // a code drawn as nothing
        if (work.palette[i] == maker.code) frameCell(x, y, 255, 255, 0);
    }
}

const char* toolName() {
    switch (maker.tool) {
        case MakerTool::pen: return "pen";
        case MakerTool::rectangle: return "rectangle";
        case MakerTool::fill: return "fill";
        case MakerTool::stairs: return "stairs pair";
        case MakerTool::units: return "units";
    }
    return "";
}

std::string codeLabel(uint8_t code) {
    // A code without a name gives null, which must not be added to a string.
    const char* name = cellCodeName(code);
    return std::to_string(code) + " " + (name ? name : "?");
}

void drawStatus() {
    const int hovered = paletteIndexAt(pointerX(), pointerY());
    int x = 0, y = 0;
    std::string under;
    // The palette is asked first, and the map cell is named only when the pointer is over no
    // palette entry.
    if (hovered >= 0) under = "palette: " + codeLabel(work.palette[static_cast<size_t>(hovered)]);
    else if (pointerCell(x, y)) under = "(" + std::to_string(x) + "," + std::to_string(y) + ") " +
                                        codeLabel(terrain[cellIndex(game.viewLevel, x, y)]);
    const int kind = work.kinds[static_cast<size_t>(maker.kindIndex)];
    const std::string unitName = kind == 1 ? "member" : kindTableName(kind) ? kindTableName(kind) : "?";
    // The drawing calls take no text of their own and show what was formatted last, so each
    // formatText must be followed directly by its draw.
    formatText("L%d %s %d  paint %s  %s  G seed %u", game.viewLevel, toolName(), maker.brush,
               codeLabel(maker.code).c_str(), maker.tool == MakerTool::units ? unitName.c_str() : "", maker.surfaceSeed);
    drawShadowedText(2, statusY, 255, 255, 255);
    formatText("%s  %s", under.c_str(), maker.message.c_str());
    drawShadowedText(2, statusY - 10, 255, 255, 150);
}

// The controls over the map, as the game's help panel lays them.
constexpr const char* makerHelp[] = {
    "Left: paint/use tool  Right: pick code",
    "P pen  R rectangle  F fill  T stairs",
    "U units (N/B kind, right removes)",
    "1 3 5 brush   G surface from seed",
    "Ctrl Z undo  Ctrl Y redo",
    "Ctrl S save  Ctrl S+1-9 to slot",
    "+ - level  arrows scroll  Esc quit",
    "Tab hides the palette",
    "H hides this",
};

void drawHelp() {
    const int lines = static_cast<int>(std::size(makerHelp));
    // The box grows with the list: ten pixels a line and four spare, so nine lines make it 94
    // high.
    const int top = statusY - 24, bottom = top - lines * 10 - 4;
    for (int y = bottom; y <= top; ++y)
        for (int x = 4; x <= 232; ++x) {
            uint8_t* p = frameBuffer + (x + y * screenWidth) * 3;
            // Darkens what is already drawn to a fifth and tints it blue: a pixel of 200, 200, 200
            // becomes 40, 40, 56. The blue cannot overflow, as 255 / 5 + 16 is 67.
            p[0] = static_cast<uint8_t>(p[0] / 5);
            p[1] = static_cast<uint8_t>(p[1] / 5);
            p[2] = static_cast<uint8_t>(p[2] / 5 + 16);
        }
    for (int i = 0; i < lines; ++i) {
        formatText("%s", makerHelp[i]);
        drawText(8, top - 3 - i * 10, 235, 235, 235);
    }
}

// Later layers cover earlier ones, so the map comes first and the help last.
void drawMaker() {
    drawMapView();
    if (maker.anchor >= 0) {
        int x = 0, y = 0;
        if (pointerCell(x, y)) {
            const int ax = (maker.anchor % mapSize - game.viewX) * tileSize, ay = (maker.anchor / mapSize - game.viewY) * tileSize;
            const int bx = (x - game.viewX) * tileSize, by = (y - game.viewY) * tileSize;
            // The larger corner gets 15 more so that its cell is enclosed too: cells at 32 and 80
            // give a box from 32 to 95, whichever was pressed first.
            const int x0 = std::min(ax, bx), x1 = std::max(ax, bx) + 15, y0 = std::min(ay, by), y1 = std::max(ay, by) + 15;
            drawLine(x0, y0, x1, y0, 255, 255, 0);
            drawLine(x0, y1, x1, y1, 255, 255, 0);
            drawLine(x0, y0, x0, y1, 255, 255, 0);
            drawLine(x1, y0, x1, y1, 255, 255, 0);
        }
    }
    if (maker.heldUnit >= 0) {
        const Unit& u = units[maker.heldUnit];
        // A unit can be carried to another level; its outline appears only while its own level is
        // in view.
        if (u.level == game.viewLevel)
            frameCell((u.x - game.viewX) * tileSize, (u.y - game.viewY) * tileSize, 0, 255, 255);
    }
    if (maker.paletteShown) drawPalette();
    drawStatus();
    if (maker.helpShown) drawHelp();
}

void prepareLists() {
    // Drops the undo and redo lists too, as they belong to the world edited before.
    work = Work{};
    for (int code = 0; code < 256; ++code)
        if (cellCodeName(code)) work.palette.push_back(static_cast<uint8_t>(code));
    // Added first and skipped in the scan below, so it appears once, index 0 is always valid and
    // the kind count is never zero.
    work.kinds.push_back(1);
    for (int kind = 0; kind < 1000; ++kind)
        if (kind != 1 && isKnownKind(kind)) work.kinds.push_back(kind);
}
}  // namespace

// Opens the file if it exists and loads, and otherwise starts a new world. False is returned only
// when a file exists but could not be loaded; a new world is ready for editing even then.
bool openMakerWorld(const std::string& path) {
    prepareLists();
    maker = MakerState{};
    std::string error;
    std::error_code ignored;
    const bool there = !path.empty() && std::filesystem::exists(path, ignored);
    resetWorld();
    const bool loaded = there && readWorldFile(path, error);
    if (!loaded) {
        // A failed read may have filled part of the tables, so they are emptied again before the
        // new world is made.
        resetWorld();
        startWorld(1);
    }
    // A file that is there but cannot be loaded is never written over.
    maker.path = there && !loaded ? std::string() : path;
    maker.surfaceSeed = surfaceSeedOfWorld(game.worldSeed);
    game.viewLevel = 1;
    game.viewX = 22;
    game.viewY = 25;
    game.inGame = 1;
    // makerMain takes any other value as a request to close, so it has to start at 0.
    settings.menuSelection = 0;
    if (loaded) say("editing " + path);
    else if (there) say("a new world: " + error);
    else say("a new world");
    return loaded || !there;
}

// An empty answer means the world may be saved; save() shows any other text as the reason for
// refusing.
std::string makerSaveProblem() { return checkWorldTables(unitCapacity); }

bool makerUndo() {
    // A stroke still being drawn is closed first and so becomes the very step that is undone.
    endStroke();
    if (work.undo.empty()) return false;
    apply(work.undo.back(), false);
    work.redo.push_back(std::move(work.undo.back()));
    work.undo.pop_back();
    return true;
}

bool makerRedo() {
    // If closing the open stroke files a step, the redo list is emptied and this returns false.
    endStroke();
    if (work.redo.empty()) return false;
    apply(work.redo.back(), true);
    work.undo.push_back(std::move(work.redo.back()));
    work.redo.pop_back();
    return true;
}

int makerUndoCount() { return static_cast<int>(work.undo.size()); }

void makerFrame() {
    // Keys come before buttons, so a tool or level chosen in this frame already applies to a click
    // in it, and drawing last shows the result at once.
    keys();
    buttons();
    drawMaker();
}

int makerMain(const std::string& path) {
    startUp();
    resetWorld();
    // The result is not needed here: a file that fails to load still leaves a new world to edit,
    // and the status line carries the reason.
    openMakerWorld(path);
    settings.fullscreen = 0;
    openGameWindow("ORV maker");
    while (!game.quitRequested) {
        // Drains the whole message queue before the frame, so a quit or close request is seen
        // without waiting behind other messages.
        while (pumpMessages()) {
        }
        // The window's close button ends the maker, which has no menu.
        if (settings.menuSelection != 0) break;
        beginFrame();
        makerFrame();
        presentFrame();
    }
    closeGameWindow();
    shutDown();
    return 0;
}
