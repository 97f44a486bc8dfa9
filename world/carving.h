// Cutting rooms out of the rock: stamping the staged template, the two
// rectangle operations, and growing a level by one room through a joint.
#pragma once
#include <cstdint>

// Writes the staged template into the level with its lowest-left cell at
// (x0, y0): floor for floor cells, pillarCode for pillar cells.
void stampRoom(int level, int x0, int y0, int pillarCode);
// Every cell of the rectangle lies on the level and holds code (an empty
// rectangle is true).
bool isAreaAll(int x0, int y0, int x1, int y1, int level, int code);
// Fills the rectangle with code when it is all void; false and untouched
// otherwise.
bool fillArea(int x0, int y0, int x1, int y1, int level, int code);

// Records the next room of the table: its rectangle is the staged size at
// (x0, y0).
void recordRoom(int t, int x0, int y0, int level);

// One attempt to attach a new room to a room of the level; true if one was
// added.
bool tryAttachRoom(int level);
// Grows the level by up to `passes` rooms: each pass makes up to
// attemptsPerPass attempts and ends at the first that adds one.
void attachRooms(int level, int passes, int attemptsPerPass);
