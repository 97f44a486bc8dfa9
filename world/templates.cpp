/*
 * Keeps a table of hand-drawn room shapes and copies one at a time, turned as asked, into a
 * staging grid shared through the world's scratch state. Sizes are decoded from each shape's
 * header letters, and cells are read through one accessor that treats undrawn parts as rock.
 * Staging sets the shared size first, then clears the grid and writes the cells, so size and grid
 * describe the same room until the next sizing or staging call.
 */
#include "world/templates.h"

#include <cstring>

#include "base/config.h"
#include "base/tables.h"

namespace {
struct RoomTemplate {
    // "jk", the width letter, the height letter, two more width letters or '0'.
    const char* header;
    // Room rows from row 0 (the lowest under orientation 0) upward.
    const char* rows[9];
};

// A template's number is its position here, so reordering entries changes which room a number
// gives. The header letters must agree with the rows: rows past the height letter are never
// staged, and missing ones are null and read as rock.
const RoomTemplate roomTemplates[templateCount] = {
    {"jkcc00", {"ddd", "ddd", "ddd"}},
    {"jkca00", {"ddd"}},
    {"jkda00", {"dddd"}},
    {"jkea00", {"ddddd"}},
    {"jkcc00", {"0d0", "ddd", "0d0"}},
    {"jkee00", {"00d00", "0ddd0", "ddddd", "0ddd0", "00d00"}},
    {"jkdb00", {"dddd", "dddd"}},
    {"jkcb00", {"ddd", "ddd"}},
    {"jkeb00", {"ddddd", "ddddd"}},
    {"jkec00", {"ddddd", "d0d0d", "ddddd"}},
    {"jkec00", {"ddddd", "ddddd", "ddddd"}},
    {"jkhg00", {"000dd000", "0dddddd0", "0dddddd0", "dddddddd", "0dddddd0", "0dddddd0", "000dd000"}},
    {"jkdd00", {"dddd", "dddd", "dddd", "dddd"}},
    {"jkee00", {"ddddd", "ddddd", "ddddd", "ddddd", "ddddd"}},
    {"jkii00",
     {"0000d0000", "00ddddd00", "0ddddddd0", "0ddddddd0", "ddddddddd", "0ddddddd0", "0ddddddd0", "00ddddd00",
      "0000d0000"}},
    {"jkhf00", {"dddddddd", "dddddddd", "dd000000", "dd000000", "dd000000", "dd000000"}},
    {"jkee00", {"0ddd0", "ddddd", "ddddd", "0ddd0", "0ddd0"}},
    {"jkhd00", {"0dddddd0", "0dddddd0", "dddddddd", "0dddddd0"}},
    // Drawn eight rows high with an empty top row; the room keeps all eight.
    {"jkhh00", {"00dddd00", "0dddddd0", "ddd00ddd", "dd0000dd", "ddd00ddd", "0dddddd0", "00dddd00", "00000000"}},
    {"jkii00",
     {"00ddddd00", "00ddddd00", "ddddddddd", "ddddpdddd", "dddpppddd", "ddddpdddd", "ddddddddd", "00ddddd00",
      "00ddddd00"}},
    {"jkgg00", {"0pdddp0", "pdddddp", "dddpddd", "ddpppdd", "dddpddd", "pdddddp", "0pdddp0"}},
    {"jkcc00", {"pdp", "ddd", "pdp"}},
    {"jkdd00", {"pddp", "dddd", "dddd", "pddp"}},
    {"jkee00", {"pdddp", "ddddd", "ddddd", "ddddd", "pdddp"}},
    {"jkee00", {"pdddp", "ddddd", "ddpdd", "ddddd", "pdddp"}},
    {"jkge00", {"00dpd00", "pdddddp", "ddddddd", "00ddd00", "00ddd00"}},
    {"jkce00", {"dpd", "ddd", "pdp", "ddd", "dpd"}},
    {"jkgg00", {"pdddddp", "ddddddd", "ddddddd", "ddd0000", "ddd0000", "ddd0000", "pdd0000"}},
    {"jkgg00", {"0000ddp", "0000ddd", "0000ddd", "0000ddd", "ddddddd", "ddddddd", "pdddddp"}},
};

// Lower-case letters count from 'a' = 1, so 'c' is 3 and 'i' is 9.
int letterValue(char letter) { return letter - 96; }
}  // namespace

int templateWidth(int t) {
    const char* header = roomTemplates[t].header;
    int width = letterValue(header[2]);
    // '0' must be skipped, not decoded: it would come out as -48.
    if (header[4] != '0') width += letterValue(header[4]);
    if (header[5] != '0') width += letterValue(header[5]);
    return width;
}

int templateHeight(int t) { return letterValue(roomTemplates[t].header[3]); }

char templateCell(int t, int j, int i) {
    const char* row = roomTemplates[t].rows[i];
    // Rows are drawn no wider than the template; a short row is rock.
    if (!row || j >= static_cast<int>(std::strlen(row))) return '0';
    return row[j];
}

void templateSize(int t, int r) {
    int w = templateWidth(t);
    int h = templateHeight(t);
    bool turned = r == 1 || r == 2;
    // The 8 by 6 template 15 is staged 6 wide and 8 high under r = 1 or 2.
    stagedWidth = turned ? h : w;
    stagedHeight = turned ? w : h;
}

void stageTemplate(int t, int r) {
    templateSize(t, r);
    std::memset(stagingGrid, 0, templateSide * templateSide);
    // The loops run over the shape as drawn, so they need the unturned size, not the staged one.
    int w = templateWidth(t);
    int h = templateHeight(t);
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            char cell = templateCell(t, j, i);
            // Rock is not written; the cleared grid already stands for it.
            if (cell != 'd' && cell != 'p') continue;
            int x = j, y = i;
            switch (r) {
                // With w = 8, the cell at j = 7, i = 1 lands at x = 1, y = 0.
                case 1: x = i; y = w - 1 - j; break;   // a quarter turn
                case 2: x = i; y = j; break;           // rows and columns swapped
                case 3: x = j; y = h - 1 - i; break;   // row order reversed
                default: break;                        // as drawn
            }
            // The row stride is templateSide whatever the room's width, so readers must index the
            // same way.
            stagingGrid[y * templateSide + x] = cell == 'd' ? stagedFloor : stagedPillar;
        }
    }
}
