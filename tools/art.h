// Shared ground of the asset generator: pictures drawn by our own code, one
// palette for the whole set, light from the upper left.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct Colour {
    uint8_t r, g, b;
};

// Both keys are transparent in sprites; outlines use the near-black `ink`.
inline constexpr Colour transparentKey = {255, 0, 246};

// A picture: width x height RGB pixels, row 0 = bottom row (as in the game).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    Picture() = default;
    Picture(int w, int h, Colour fill = transparentKey);
    void set(int x, int y, Colour c);  // clipped; y from the bottom
    Colour get(int x, int y) const;
};

// The palette, by character, used by pictureFromRows:
//   '.' transparent   'k' ink (outline)
//   '1' '2' '3' '4' 'w'  greys from dark to white
//   'b' 'n' 'o' 't'      browns from dark to tan
//   'r' 'R' 'p'          dark red, red, pink
//   'O' 'y' 'Y'          orange, yellow, pale yellow
//   'G' 'g' 'l'          dark green, green, light green
//   'B' 'u' 'c'          dark blue, blue, sky
//   'v' 'V'              dark violet, violet
//   's' 'S'              skin light, skin shade
//   'q' 'Q'              teal, light teal
Colour paletteColour(char code);

// rows[0] is the TOP row, as the art reads in the source; each row is
// `width` characters of palette codes.
Picture pictureFromRows(const std::vector<std::string>& rows);

// Drawing helpers shared by the art files. Coordinates are pixels with y
// from the bottom, as in Picture::set; rectangles include both corners.
bool isTransparent(Colour c);               // either key, or pure black
Colour shade(Colour c, int amount);         // adds amount to each channel, clamped
Colour mixColour(Colour a, Colour b, int towardB);  // towardB 0..256
uint32_t artNoise(int x, int y, uint32_t seed);     // deterministic, 0..0xFFFF
void fillRect(Picture& p, int x0, int y0, int x1, int y1, Colour c);
void drawLineOn(Picture& p, int x0, int y0, int x1, int y1, Colour c);
void fillEllipse(Picture& p, float cx, float cy, float rx, float ry, Colour c);
// Paints `top` over `base` with its lower-left corner at (x, y), skipping
// transparent pixels, as the game draws a sprite.
void overlay(Picture& base, const Picture& top, int x = 0, int y = 0);
// Rings every drawn shape of a sprite with the ink: each transparent pixel
// next to a drawn one (not diagonally) becomes ink.
void outlineShape(Picture& p);
// Lights a sprite from the upper left: drawn pixels whose upper-left
// neighbour is transparent are brightened, those whose lower-right neighbour
// is transparent are darkened. Call before outlineShape.
void lightFromUpperLeft(Picture& p, int amount = 28);
// Darkens `ground` where `sprite`, moved one pixel right and one down, has
// drawn pixels: the shadow the upper-left light throws.
void castShadow(Picture& ground, const Picture& sprite, int x = 0, int y = 0);
// Mirrors left and right (keeping the light's side is the caller's task).
Picture mirrored(const Picture& p);

// A 16 x 16 sprite from rows of palette codes. A typo in a row would
// silently turn pixels transparent, so a wrong size or an unknown code stops
// the generator instead.
using Rows = std::vector<std::string>;
Picture checkedSprite(const std::string& name, const Rows& rows);

// Recolours a drawing: every character of `from` becomes the one at the same
// place in `to`.
Rows recolour(Rows rows, const std::string& from, const std::string& to);

// Where the generator collects its pictures: directory (e.g. "bmp_unit"),
// file name without ".bmp", and the picture.
struct ArtEntry {
    std::string directory;
    std::string name;
    Picture picture;
};
using ArtSink = std::vector<ArtEntry>;

// Writes an 8-bit RGBA PNG; with keysTransparent the transparent keys become
// fully transparent pixels, otherwise every pixel is opaque.
bool writePng(const std::string& path, const Picture& picture, bool keysTransparent);

// Writes the application icon, the party's hero on the floor, as
// OUTPUT/icons/SIZExSIZE/orv.png for the desktop's usual sizes, and as
// OUTPUT/bmp_icon/orv.bmp for the game's window.
bool writeIcons(const std::filesystem::path& out, const Picture& floor, const Picture& hero);

// Each art file adds its group.
void addUnitArt(ArtSink& sink);
void addItemArt(ArtSink& sink);
void addDungeonArt(ArtSink& sink);
void addLandArt(ArtSink& sink);
void addStructureArt(ArtSink& sink);
void addScreenArt(ArtSink& sink);
