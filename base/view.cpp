#include "base/view.h"

#include "base/game_state.h"

bool cellAtPixel(int px, int py, int& x, int& y) {
    if (px < 0 || py < 0) return false;
    x = viewX + px / tileSize;
    y = viewY + py / tileSize;
    return true;
}

void clampView() {
    if (viewY > mapSize - viewRows) viewY = mapSize - viewRows;
    if (viewY < 0) viewY = 0;
    if (viewX > mapSize - viewColumns) viewX = mapSize - viewColumns;
    if (viewX < 0) viewX = 0;
}
