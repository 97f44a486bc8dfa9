// The two bitmap fonts, as glyph strings of '0' (background) and '1' (ink).
//
// smallFont[c]: 11 rows of 8 characters. Row 0 is the header: its first
// character is the glyph's width '1'..'7', its second '8' ('7' for '_').
// Rows 1..9 are pixels (column j = character j of the row); only columns
// 0..width-1 are drawn; row 10 is never drawn. The space glyph stops after
// row 9 (80 characters). Glyphs exist for 32..95 and 97..122.
//
// largeFont[c]: 13 rows of 10 characters; row 0 is not drawn, rows 1..12 are
// pixels, columns 0..7 drawn, 8 and 9 always background. Glyphs for 32..126.
//
// Codes without a glyph hold short placeholder strings. The small font's
// table is in fonts.cpp, the large font's in fonts_large.cpp.
#pragma once

extern const char* const smallFont[128];
extern const char* const largeFont[128];

// Whether a code has a real glyph in each font.
bool smallFontHasGlyph(int code);
bool largeFontHasGlyph(int code);
