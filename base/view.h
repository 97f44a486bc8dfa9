// What the player looks at: a window of viewColumns x viewRows cells of the
// shown level, each tileSize pixels square, with (viewX, viewY) at its
// lower left; and how a frame-buffer pixel or the pointer maps onto it.
#pragma once
#include <cstdlib>

#include "base/config.h"

inline constexpr int tileSize = 16;
inline constexpr int viewColumns = screenWidth / tileSize;  // 20
inline constexpr int viewRows = screenHeight / tileSize;    // 15

// The one clipping test: 0 <= x < screenWidth and 0 <= y < screenHeight.
// Input handling uses it too before it trusts a pointer position.
inline bool insideFrame(int x, int y) { return x >= 0 && x < screenWidth && y >= 0 && y < screenHeight; }

// The map cell under frame-buffer pixel (px, py) of the view:
// (viewX + px / tileSize, viewY + py / tileSize). Left of or below the
// window the pointer reads negative and stands on no cell: false then, as
// such a position must not divide down to the view's corner cell.
bool cellAtPixel(int px, int py, int& x, int& y);

// Keeps the window on the level: 0 <= viewX <= mapSize - viewColumns and
// 0 <= viewY <= mapSize - viewRows.
void clampView();

// Distances between cells are Manhattan distances.
inline int cellDistance(int x1, int y1, int x2, int y2) { return std::abs(x1 - x2) + std::abs(y1 - y2); }
