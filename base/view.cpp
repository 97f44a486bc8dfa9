/*
 * Turns pixels into map cells and keeps the view on the map, both through the shared view
 * position.
 */
#include "base/view.h"

#include "base/game_state.h"

bool cellAtPixel(int px, int py, int& x, int& y) {
    // On false, x and y keep whatever the caller had in them.
    if (px < 0 || py < 0) return false;
    x = game.viewX + px / tileSize;
    y = game.viewY + py / tileSize;
    return true;
}

void clampView() {
    // The largest viewY is 64 - 15 = 49 and the largest viewX 64 - 20 = 44.
    if (game.viewY > mapSize - viewRows) game.viewY = mapSize - viewRows;
    if (game.viewY < 0) game.viewY = 0;
    if (game.viewX > mapSize - viewColumns) game.viewX = mapSize - viewColumns;
    if (game.viewX < 0) game.viewX = 0;
}
