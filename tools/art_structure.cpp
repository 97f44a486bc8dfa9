// Buildings, 32 x 32 sprites. A structure covers the two-by-two square whose
// upper-left cell is its own, so the picture fills the square and stands on
// its bottom edge; everything else is transparent.
#include "tools/art.h"

namespace {

// Draws ten buildings in code and appends them to the caller's sink under "bmp_structure". Each
// drawing function takes a blank 32 x 32 Picture, lays shapes on it from back to front with the
// small helpers, and returns it through finish(). Rectangle bounds include both ends, and y grows
// upward, so a wall starts at y 1 and its roof has the larger y. Later shapes cover earlier ones,
// which makes the order of calls part of the drawing.
const Colour stone = {168, 164, 170}, darkStone = {120, 116, 124}, opening = {34, 26, 30};

// Lighting comes before the outline, so the light pass never alters the outline's own pixels.
Picture finish(Picture s) {
    lightFromUpperLeft(s, 26);
    outlineShape(s);
    return s;
}

// Each row sits one pixel higher and loses one pixel at both ends: the farm's roof spans x 4 to 24
// at y 16 and x 11 to 17 at y 23. Keep 2 * (rows - 1) within x1 - x0, or the ends cross.
void roof(Picture& s, int x0, int x1, int y, int rows, Colour c) {
    for (int row = 0; row < rows; ++row) fillRect(s, x0 + row, y + row, x1 - row, y + row, row % 2 ? shade(c, -14) : c);
}

void wall(Picture& s, int x0, int y0, int x1, int y1, Colour c) {
    fillRect(s, x0, y0, x1, y1, c);
    // Course lines start on the fourth row and repeat every four: y 4, 8, 12 and 16 for a wall
    // from 1 to 17.
    for (int y = y0 + 3; y <= y1; y += 4) fillRect(s, x0, y, x1, y, shade(c, -22));
}

void crenellate(Picture& s, int x0, int x1, int y, Colour c) {
    // A block that starts on x1 reaches x1 + 1, so the castle passes 26 for a wall ending at 27.
    for (int x = x0; x <= x1; x += 3) fillRect(s, x, y, x + 1, y + 1, c);
}

void banner(Picture& s, int x, int y, Colour c) {
    fillRect(s, x, y, x, y + 7, paletteColour('b'));
    fillRect(s, x + 1, y + 4, x + 4, y + 7, c);
    // This shades the cloth's lower outer corner, so it has to follow the cloth.
    s.set(x + 4, y + 4, shade(c, -40));
}

// The party's castle: a gatehouse between two round-topped towers, with
// its banner, on the whole two-by-two square.
Picture castle() {
    Picture s(32, 32);
    wall(s, 4, 1, 27, 17, stone);
    crenellate(s, 5, 26, 18, stone);
    // The towers cover x 1 to 8 and 23 to 30, mirrored about 15.5, and overlap both ends of the
    // wall.
    for (int x : {1, 23}) {
        wall(s, x, 1, x + 7, 23, darkStone);
        crenellate(s, x, x + 7, 24, darkStone);
        fillRect(s, x + 3, 14, x + 4, 17, opening);
    }
    wall(s, 11, 1, 20, 22, stone);
    crenellate(s, 11, 20, 23, stone);
    // The upper half of the circle rounds the gate's top; the rectangle carries it down to the
    // ground.
    fillEllipse(s, 15.5f, 8, 3.5f, 3.5f, opening);
    fillRect(s, 12, 1, 19, 8, opening);
    for (int x = 13; x <= 18; x += 2) fillRect(s, x, 2, x, 10, paletteColour('2'));
    banner(s, 15, 24, paletteColour('R'));
    return finish(s);
}

Picture farm() {
    Picture s(32, 32);
    fillRect(s, 1, 1, 30, 3, paletteColour('y'));
    for (int x = 2; x < 30; x += 3) fillRect(s, x, 4, x, 6, paletteColour('o'));
    // Drawn after the stalks, so only those beside the barn stay visible.
    wall(s, 6, 4, 22, 15, paletteColour('R'));
    fillRect(s, 12, 4, 16, 11, paletteColour('w'));
    fillRect(s, 13, 4, 15, 10, paletteColour('b'));
    roof(s, 4, 24, 16, 8, paletteColour('n'));
    fillRect(s, 25, 4, 29, 19, paletteColour('3'));
    fillEllipse(s, 27, 20, 2.5f, 2, paletteColour('3'));
    return finish(s);
}

Picture merchant() {
    Picture s(32, 32);
    wall(s, 3, 1, 28, 14, paletteColour('t'));
    fillRect(s, 6, 5, 25, 8, paletteColour('n'));
    // A step of three flips the parity of x each time, so the colours alternate: 7 is 'R', 10 is
    // 'y'.
    for (int x = 7; x <= 24; x += 3) s.set(x, 9, x % 2 ? paletteColour('R') : paletteColour('y'));
    for (int x = 1; x <= 30; ++x) fillRect(s, x, 15, x, 19, (x / 3) % 2 ? paletteColour('R') : paletteColour('w'));
    roof(s, 3, 28, 20, 7, paletteColour('r'));
    fillEllipse(s, 26, 4, 2.5f, 2.5f, paletteColour('y'));
    return finish(s);
}

Picture quarry() {
    Picture s(32, 32);
    fillEllipse(s, 14, 8, 13, 7.5f, darkStone);
    fillEllipse(s, 10, 10, 6, 4, stone);
    fillEllipse(s, 20, 6, 5, 3.5f, stone);
    fillRect(s, 22, 9, 23, 20, paletteColour('n'));
    fillRect(s, 18, 19, 27, 20, paletteColour('3'));
    fillRect(s, 3, 2, 8, 4, paletteColour('4'));
    return finish(s);
}

Picture stable() {
    Picture s(32, 32);
    wall(s, 2, 1, 29, 14, paletteColour('n'));
    for (int x : {5, 13, 21}) {
        fillRect(s, x, 1, x + 5, 9, opening);
        fillRect(s, x, 5, x + 5, 5, paletteColour('o'));
    }
    // Covers part of the middle stall's bar, so it must come after the loop.
    fillRect(s, 15, 2, 16, 6, paletteColour('t'));
    roof(s, 0, 31, 15, 8, paletteColour('o'));
    return finish(s);
}

Picture tower() {
    Picture s(32, 32);
    wall(s, 10, 1, 21, 24, stone);
    crenellate(s, 9, 22, 25, stone);
    // One pixel wider than the wall on each side, this row forms a ledge under the battlements.
    fillRect(s, 9, 24, 22, 24, stone);
    fillRect(s, 14, 1, 17, 6, opening);
    fillRect(s, 15, 13, 16, 16, opening);
    fillRect(s, 15, 19, 16, 21, paletteColour('y'));
    banner(s, 15, 26, paletteColour('u'));
    return finish(s);
}

Picture barrack() {
    Picture s(32, 32);
    wall(s, 1, 1, 30, 15, darkStone);
    crenellate(s, 1, 30, 16, darkStone);
    for (int x = 4; x <= 26; x += 7) fillRect(s, x, 8, x + 2, 11, opening);
    fillRect(s, 13, 1, 18, 6, paletteColour('n'));
    for (int x : {6, 25}) {
        fillRect(s, x, 18, x, 25, paletteColour('3'));
        s.set(x, 26, paletteColour('4'));
    }
    fillRect(s, 7, 20, 9, 23, paletteColour('R'));
    return finish(s);
}

Picture blacksmith() {
    Picture s(32, 32);
    wall(s, 2, 1, 21, 13, stone);
    fillRect(s, 6, 1, 11, 8, {120, 40, 20});
    fillRect(s, 7, 2, 10, 5, paletteColour('O'));
    roof(s, 0, 23, 14, 7, paletteColour('1'));
    // The chimney goes on after the roof so that it stands in front of the slope.
    fillRect(s, 16, 15, 19, 26, darkStone);
    fillEllipse(s, 19, 29, 2.5f, 2, paletteColour('3'));
    fillRect(s, 24, 4, 30, 6, paletteColour('2'));
    fillRect(s, 26, 1, 28, 3, paletteColour('2'));
    fillRect(s, 23, 6, 24, 6, paletteColour('2'));
    return finish(s);
}

Picture church() {
    Picture s(32, 32);
    wall(s, 3, 1, 20, 14, paletteColour('4'));
    roof(s, 1, 22, 15, 8, paletteColour('B'));
    // Covers the right end of the nave and its roof, so it is drawn after both.
    wall(s, 21, 1, 28, 22, paletteColour('4'));
    for (int row = 0; row < 5; ++row) fillRect(s, 21 + row, 23 + row, 28 - row, 23 + row, paletteColour('B'));
    fillRect(s, 24, 28, 25, 31, paletteColour('y'));
    fillRect(s, 23, 30, 26, 30, paletteColour('y'));
    fillRect(s, 23, 1, 26, 7, opening);
    fillEllipse(s, 11.5f, 8, 2.5f, 2.5f, paletteColour('c'));
    fillRect(s, 11, 6, 12, 10, paletteColour('u'));
    return finish(s);
}

// The keeper's lodge of timber, antlers over its door.
Picture hart() {
    Picture s(32, 32);
    wall(s, 4, 1, 27, 14, paletteColour('o'));
    for (int x = 4; x <= 27; x += 4) fillRect(s, x, 1, x, 14, paletteColour('n'));
    fillRect(s, 13, 1, 18, 9, paletteColour('b'));
    roof(s, 2, 29, 15, 9, {70, 110, 50});
    const Colour antler = paletteColour('t');
    drawLineOn(s, 15, 11, 11, 14, antler);
    drawLineOn(s, 16, 11, 20, 14, antler);
    s.set(12, 15, antler);
    s.set(19, 15, antler);
    // Hides the inner ends of both antler lines, which is why it comes last.
    fillRect(s, 15, 10, 16, 11, paletteColour('n'));
    return finish(s);
}

}  // namespace

void addStructureArt(ArtSink& sink) {
    // The picture is taken by value and moved into the entry. The name is plain data, independent
    // of the drawing function's name.
    auto add = [&sink](const char* name, Picture picture) { sink.push_back({"bmp_structure", name, std::move(picture)}); };
    add("hart", hart());
    add("structure_farm", farm());
    add("structure_merchant", merchant());
    add("structure_quary", quarry());
    add("structure_stable", stable());
    add("structure_tower", tower());
    add("structure_barrack", barrack());
    add("structure_blacksmith", blacksmith());
    add("structure_castle", castle());
    add("structure_church", church());
}
