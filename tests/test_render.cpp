// The drawing primitives and the two bitmap fonts.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/frame_buffers.h"
#include "core/main_loop.h"
#include "render/draw.h"
#include "render/fonts.h"
#include "render/images.h"
#include "render/text.h"
#include "test_support.h"

namespace {
using Rgb = std::array<uint8_t, 3>;
using Point = std::pair<int, int>;

// A slot the picture catalogue never fills.
constexpr int testSlot = imageCapacity - 1;

// The frame buffer is row-major with three bytes a pixel and there is no bounds check, so x and y
// must lie inside the frame. Pixel (319, 239) starts at byte (319 + 239 * 320) * 3 = 230397.
Rgb pixelAt(int x, int y) {
    const uint8_t* p = frameBuffer + (x + y * screenWidth) * 3;
    return {p[0], p[1], p[2]};
}

// Every pixel that differs from `background`.
std::set<Point> pixelsNot(Rgb background) {
    // Ink in the background's own colour cannot be told from no ink, so the tests draw in colours
    // that differ from the one passed here.
    std::set<Point> found;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (pixelAt(x, y) != background) found.insert({x, y});
    return found;
}

// The pick-id counterpart of pixelsNot. Id 0 is what beginFrame leaves, so a set for 0 as large as
// the screen means that nothing was marked.
std::set<Point> pickIdsEqual(int32_t id) {
    std::set<Point> found;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (pickIdAt(x, y) == id) found.insert({x, y});
    return found;
}

// Fills the test slot with a picture whose pixel (j, i) is colour(j, i).
template <class Colour>
void fillTestSlot(int width, int height, Colour colour) {
    // A test may fill the slot again, so the old picture is released before its pixel pointer is
    // overwritten.
    ImageSlot& slot = images[testSlot];
    releaseImage(slot);
    slot.pixels = static_cast<uint8_t*>(std::malloc(width * height * 3));
    slot.width = width;
    slot.height = height;
    slot.bytesPerPixel = 3;
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            // Rows are stored without padding: pixel (j, i) starts at byte (j + width * i) * 3.
            const Rgb c = colour(j, i);
            std::memcpy(slot.pixels + (j + width * i) * 3, c.data(), 3);
        }
}

// A glyph's first character is its width as a digit, so '3' gives 3. The cast keeps a negative
// char from indexing before the table.
int smallWidth(char c) { return smallFont[static_cast<unsigned char>(c)][0] - '0'; }

// The drawn part of a small glyph, rows 1..9, columns 0..width-1.
std::vector<std::string> smallRows(char c) {
    // A small glyph is one string of 8-character rows, with the header in the place of row 0, so
    // row i starts at 8 * i. Row 9 ends at offset 80, which even the shorter string of the space
    // reaches. The character must have a glyph, because the strings of the others end before row
    // 1.
    const char* glyph = smallFont[static_cast<unsigned char>(c)];
    std::vector<std::string> rows;
    for (int i = 1; i <= 9; ++i) rows.emplace_back(glyph + 8 * i, smallWidth(c));
    return rows;
}

std::vector<std::string> largeRows(char c) {
    // Large glyphs have rows of 10 characters, of which the first 8 are drawn. Row 0 and the last
    // two columns are skipped here, and LargeGlyphsKeepTheirFormat checks that they are blank.
    const char* glyph = largeFont[static_cast<unsigned char>(c)];
    std::vector<std::string> rows;
    for (int i = 1; i <= 12; ++i) rows.emplace_back(glyph + 10 * i, 8);
    return rows;
}

// The buffers hold whatever the allocator left until the first frame begins.
class DrawingTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        beginFrame();
    }
};
}  // namespace

using Primitives = DrawingTest;

TEST_F(Primitives, PixelsAndPickIdsOutsideTheFrameAreDropped) {
    // Some of these points become valid again if only the linear index x + y * 320 is checked:
    // (-1, 240) gives 76799, the last pixel, and (320, -1) gives 0, the first. Each coordinate has
    // to be tested on its own.
    for (auto [x, y] : {Point{-1, 0}, Point{320, 0}, Point{0, -1}, Point{0, 240}, Point{-1, 240},
                        Point{320, -1}, Point{100000, 5}, Point{5, -100000}}) {
        putPixel(x, y, 200, 100, 50);
        putPickId(x, y, 77);
    }
    // The whole frame is scanned, so a write that wrapped round to another row would show up too.
    EXPECT_TRUE(pixelsNot({0, 0, 0}).empty());
    EXPECT_TRUE(pickIdsEqual(0).size() == size_t(screenWidth * screenHeight));

    putPixel(0, 0, 1, 2, 3);
    putPixel(319, 239, 4, 5, 6);
    putPickId(0, 0, 11);
    putPickId(319, 239, 12);
    // The buffers are read by raw index here, so the layout is checked without relying on pixelAt
    // or pickIdAt.
    EXPECT_EQ(frameBuffer[0], 1);
    EXPECT_EQ(frameBuffer[2], 3);
    EXPECT_EQ(frameBuffer[(320 * 240 - 1) * 3 + 2], 6);
    EXPECT_EQ(pickBuffer[0], 11);
    EXPECT_EQ(pickBuffer[320 * 240 - 1], 12);
    EXPECT_EQ(pixelsNot({0, 0, 0}).size(), 2u);

    // A new frame must clear the colours and the pick ids alike, because the tests below call it
    // between cases to start from nothing.
    beginFrame();
    EXPECT_TRUE(pixelsNot({0, 0, 0}).empty());
    EXPECT_EQ(pickIdsEqual(0).size(), size_t(screenWidth * screenHeight));
}

TEST_F(Primitives, FillFramePaintsEveryPixelAndLeavesPickIds) {
    putPickId(3, 3, 9);
    fillFrame(10, 20, 30);
    EXPECT_TRUE(pixelsNot({10, 20, 30}).empty());
    EXPECT_EQ(pickIdAt(3, 3), 9);
}

TEST_F(Primitives, LinesStepWhereTheErrorTermSays) {
    struct Case {
        int x0, y0, x1, y1;
        std::set<Point> plotted;
    };
    // The error term runs from the start point, so the minor coordinate changes on steps 3, 6 and
    // 10 from whichever end the line begins. That is why (9, 2) belongs to the first line and (9,
    // 3) to its reverse. Rounding to the nearest row would already step at x = 2, where the exact
    // height is 0.6.
    const Case cases[] = {
        {0, 0, 10, 3,
         {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 3}}},
        // The same run walked backwards steps at other places.
        {10, 3, 0, 0,
         {{10, 3}, {9, 3}, {8, 3}, {7, 2}, {6, 2}, {5, 2}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 0}}},
        // y-major mirror of the first.
        {0, 0, 3, 10,
         {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}, {3, 10}}},
        // dx = dy goes through the y-major branch: a perfect diagonal.
        {2, 2, 6, 6, {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}},
        {6, 2, 2, 6, {{6, 2}, {5, 3}, {4, 4}, {3, 5}, {2, 6}}},
        {7, 7, 7, 7, {{7, 7}}},
        {5, 9, 5, 6, {{5, 9}, {5, 8}, {5, 7}, {5, 6}}},
        {4, 1, 1, 1, {{4, 1}, {3, 1}, {2, 1}, {1, 1}}},
        // Cut at the frame edges pixel by pixel.
        {-2, -2, 1, 1, {{0, 0}, {1, 1}}},
        {318, 237, 322, 241, {{318, 237}, {319, 238}}},
    };
    for (const Case& c : cases) {
        beginFrame();
        drawLine(c.x0, c.y0, c.x1, c.y1, 9, 8, 7);
        EXPECT_EQ(pixelsNot({0, 0, 0}), c.plotted)
            << "(" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ")";
        // The set comparison shows where the line went; this shows that its three channels arrive
        // in order.
        for (const Point& p : c.plotted) EXPECT_EQ(pixelAt(p.first, p.second), (Rgb{9, 8, 7}));
    }
}

TEST_F(Primitives, SpritesSkipOnlyTheTwoTransparentKeys) {
    // The first two colours are the transparent keys. The others are one step away from a key in a
    // single channel, so a comparison that ignores a channel or allows a tolerance fails.
    const Rgb colours[] = {{0, 0, 0}, {255, 0, 246}, {255, 0, 245}, {0, 0, 1}, {255, 1, 246}, {1, 0, 0}};
    fillTestSlot(6, 1, [&](int j, int) { return colours[j]; });
    // The background must not be black, or a skipped black pixel would look the same as a painted
    // one.
    fillFrame(9, 9, 9);
    drawSprite(100, 100, testSlot);
    EXPECT_EQ(pixelAt(100, 100), (Rgb{9, 9, 9}));
    EXPECT_EQ(pixelAt(101, 100), (Rgb{9, 9, 9}));
    for (int j = 2; j < 6; ++j) EXPECT_EQ(pixelAt(100 + j, 100), colours[j]) << j;

    // drawImage knows no transparent colours, so both keys are painted as well. The total below is
    // therefore four sprite pixels and six image pixels.
    drawImage(100, 110, testSlot);
    for (int j = 0; j < 6; ++j) EXPECT_EQ(pixelAt(100 + j, 110), colours[j]) << j;
    EXPECT_EQ(pixelsNot({9, 9, 9}).size(), 4u + 6u);
}

TEST_F(Primitives, PickRectangleLiesOneRowAboveTheSprite) {
    // Row 0 of the picture is its bottom row, and lands on row y.
    fillTestSlot(16, 16, [](int j, int i) { return Rgb{uint8_t(10 + j), uint8_t(10 + i), 1}; });
    drawSprite(0, 0, testSlot);
    pickImage(0, 0, testSlot, 10003);
    std::set<Point> sprite, pick;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            sprite.insert({x, y});
            pick.insert({x, y + 1});
        }
    EXPECT_EQ(pixelsNot({0, 0, 0}), sprite);
    // Each pixel's colour holds its column and row, so (3, 7) must be 10 + 3 and 10 + 7; a flipped
    // or transposed picture would fail. The constant blue of 1 keeps every pixel clear of the
    // transparent keys.
    EXPECT_EQ(pixelAt(3, 7), (Rgb{13, 17, 1}));
    EXPECT_EQ(pickIdsEqual(10003), pick);

    // Hanging over an edge: only the inside part, nothing written beyond.
    struct Box {
        int x0, y0, x1, y1;  // both corners included; x1 < x0 for none
    };
    // Expands a box to the set of its points. With x1 < x0 the inner loop never runs, so the set
    // is empty.
    auto points = [](Box b) {
        std::set<Point> inside;
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x) inside.insert({x, y});
        return inside;
    };
    // The pick rows are the sprite rows plus one, cut at the frame afterwards. At y = -8 the
    // sprite covers -8..7 and shows 0..7, while its pick area covers -7..8 and shows 0..8. At y =
    // 239 one sprite row is left, but the pick area starts at 240 and vanishes.
    struct Case {
        int x, y;
        Box sprite, pick;
    } cases[] = {
        {310, 230, {310, 230, 319, 239}, {310, 231, 319, 239}},
        {-8, -8, {0, 0, 7, 7}, {0, 0, 7, 8}},
        {-20, 100, {0, 0, -1, -1}, {0, 0, -1, -1}},
        {100, 239, {100, 239, 115, 239}, {0, 0, -1, -1}},
    };
    for (const Case& c : cases) {
        beginFrame();
        drawSprite(c.x, c.y, testSlot);
        pickImage(c.x, c.y, testSlot, 5);
        EXPECT_EQ(pixelsNot({0, 0, 0}), points(c.sprite)) << c.x << "," << c.y;
        EXPECT_EQ(pickIdsEqual(5), points(c.pick)) << c.x << "," << c.y;
    }
}

using Text = DrawingTest;

TEST_F(Text, EmptyLineDrawsNothingAndSpacesOnlyAdvance) {
    // The drawing calls and textWidth take their text from the shared textLine, so the terminator
    // alone makes the line empty.
    textLine[0] = '\0';
    drawText(50, 50, 255, 255, 255);
    drawTextPick(50, 50, 255, 255, 255, 3000000);
    drawTextLarge(50, 50, 255, 255, 255);
    EXPECT_TRUE(pixelsNot({0, 0, 0}).empty());
    EXPECT_TRUE(pickIdsEqual(3000000).empty());
    EXPECT_EQ(textWidth(), 0);

    formatText("   ");
    drawText(50, 50, 255, 255, 255);
    drawTextLarge(50, 50, 255, 255, 255);
    EXPECT_TRUE(pixelsNot({0, 0, 0}).empty());
    // A space is 2 wide in the small font and each glyph adds one column of gap, so three spaces
    // give 3 * (2 + 1) = 9.
    EXPECT_EQ(textWidth(), 9);

    // A space moves the next glyph 3 pixels on in the small font, 8 in the large.
    auto shiftedBy = [](std::set<Point> points, int dx) {
        std::set<Point> moved;
        for (auto [x, y] : points) moved.insert({x + dx, y});
        return moved;
    };
    // The same letter is drawn with and without a leading space. Since the ink of "A" alone is the
    // reference, the test needs no knowledge of the glyph's shape.
    for (bool large : {false, true}) {
        beginFrame();
        formatText("A");
        large ? drawTextLarge(20, 100, 1, 1, 1) : drawText(20, 100, 1, 1, 1);
        const std::set<Point> alone = pixelsNot({0, 0, 0});
        beginFrame();
        formatText(" A");
        large ? drawTextLarge(20, 100, 1, 1, 1) : drawText(20, 100, 1, 1, 1);
        EXPECT_EQ(pixelsNot({0, 0, 0}), shiftedBy(alone, large ? 8 : 3)) << large;
    }
}

TEST_F(Text, PenAdvancesByWidthPlusOne) {
    formatText("Ab");
    // Both letters are 3 wide, and the gap after the last one counts too: 4 + 4 = 8.
    EXPECT_EQ(textWidth(), 8);
    formatText("LV=3 HP=12.50/20.00");
    int expected = 0;
    for (const char* p = textLine; *p; ++p) expected += smallWidth(*p) + 1;
    EXPECT_EQ(textWidth(), expected);

    // Each glyph of a line lands exactly where the sum of the advances puts it.
    formatText("Mil@W");
    // The widths 5, 1, 1, 7 and 5 put the pens at 10, 16, 18, 20 and 28, so one wrong advance
    // shifts all the glyphs after it. Row i of a glyph lands on y + 2 - i, here from 121 down to
    // 113.
    drawText(10, 120, 255, 255, 255);
    std::set<Point> expectedInk;
    int pen = 10;
    for (char c : std::string("Mil@W")) {
        const std::vector<std::string> rows = smallRows(c);
        for (int i = 1; i <= 9; ++i)
            for (int j = 0; j < smallWidth(c); ++j)
                if (rows[i - 1][j] != '0') expectedInk.insert({pen + j, 120 + 2 - i});
        pen += smallWidth(c) + 1;
    }
    EXPECT_EQ(pixelsNot({0, 0, 0}), expectedInk);
}

TEST_F(Text, PickBoxOfEachGlyphSitsTwoRowsBelowItsInk) {
    // The marker 42 differs from the 0 of a fresh frame, so the checks below can tell a cell left
    // alone from one that was reset.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) putPickId(x, y, 42);
    formatText("Ab");
    drawTextPick(0, 50, 200, 200, 200, 3000004);
    std::set<Point> box;
    // Two glyphs of width 3 cover columns 0..2 and 4..6. Column 3 is the gap between them and must
    // keep its old id. The box is filled whole, whether or not a cell has ink.
    for (int y = 41; y <= 49; ++y)
        for (int x : {0, 1, 2, 4, 5, 6}) box.insert({x, y});
    EXPECT_EQ(pickIdsEqual(3000004), box);
    for (int y = 41; y <= 49; ++y) EXPECT_EQ(pickIdAt(3, y), 42) << y;
    EXPECT_EQ(pickIdAt(0, 40), 42);
    EXPECT_EQ(pickIdAt(0, 50), 42);

    // The ink is that of drawText, rows 51 down to 43.
    const std::set<Point> picked = pixelsNot({0, 0, 0});
    beginFrame();
    formatText("Ab");
    drawText(0, 50, 200, 200, 200);
    EXPECT_EQ(pixelsNot({0, 0, 0}), picked);
    for (auto [x, y] : picked) {
        EXPECT_GE(y, 43);
        EXPECT_LE(y, 51);
    }
}

TEST_F(Text, CapitalAIsClippedAtTheBottomEdge) {
    formatText("A");
    // With the pen at 0, row i lands on 2 - i. Rows 1 and 2 of the 'A' would be visible but are
    // blank, and its ink in rows 3..7 falls on -1..-5, so nothing shows.
    drawText(0, 0, 255, 255, 255);
    EXPECT_TRUE(pixelsNot({0, 0, 0}).empty());

    // With the pen at 8, row 3 lands on 8 + 2 - 3 = 7 and row 7 on 3, so the whole letter is
    // inside the frame.
    drawText(0, 8, 255, 255, 255);
    const char* shape[] = {"010", "101", "111", "101", "101"};  // rows 7 down to 3
    std::set<Point> expected;
    for (int k = 0; k < 5; ++k)
        for (int j = 0; j < 3; ++j)
            if (shape[k][j] == '1') expected.insert({j, 7 - k});
    EXPECT_EQ(pixelsNot({0, 0, 0}), expected);
}

TEST_F(Text, LargeGlyphsHangBelowThePen) {
    for (int code = 32; code <= 126; ++code) {
        beginFrame();
        // The character goes straight into the line, bypassing formatText, so that codes such as
        // '%' reach the font unchanged.
        textLine[0] = char(code);
        textLine[1] = '\0';
        drawTextLarge(100, 100, 1, 2, 3);
        const std::vector<std::string> rows = largeRows(char(code));
        std::set<Point> expected;
        // Row i lands on y - i, so all large ink lies below the pen's row, whereas the small font
        // starts one row above it.
        for (int i = 1; i <= 12; ++i)
            for (int j = 0; j < 8; ++j)
                if (rows[i - 1][j] != '0') expected.insert({100 + j, 100 - i});
        EXPECT_EQ(pixelsNot({0, 0, 0}), expected) << char(code);
    }
    beginFrame();
    formatText("A");
    drawTextLarge(100, 100, 1, 2, 3);
    EXPECT_EQ(pixelAt(102, 98), (Rgb{1, 2, 3}));  // the apex, row 2
    EXPECT_EQ(pixelAt(102, 99), (Rgb{0, 0, 0}));
}

using Fonts = testing::Test;

TEST_F(Fonts, SmallGlyphWidthsFollowTheTable) {
    const std::pair<int, std::string> table[] = {
        {1, ":il"},
        {2, " !'(),;=[\\]fjr"},
        {3, "\"$%+-.0123456789<>?ABCDEFGHIKLPSTUVY^_bcdeghknopqstuvxyz"},
        {4, "&/JNOQRZa"},
        {5, "#*MWXmw"},
        {7, "@"},
    };
    // Collects every character of the table so that the loop at the end can demand the reverse as
    // well: a code not listed here must have no glyph. A new glyph therefore needs an entry in the
    // table.
    std::set<int> listed;
    for (const auto& [width, characters] : table)
        for (char c : characters) {
            const unsigned char code = static_cast<unsigned char>(c);
            listed.insert(code);
            // This must stop the test at once, because the lines below read header characters that
            // a missing glyph may not have.
            ASSERT_TRUE(smallFontHasGlyph(code)) << c;
            const char* glyph = smallFont[code];
            EXPECT_EQ(glyph[0] - '0', width) << c;
            EXPECT_EQ(glyph[1], c == '_' ? '7' : '8') << c;
            // 88 characters are the 8 of the header and ten rows of 8. The space does without row
            // 10, which smallRows never reads.
            EXPECT_EQ(std::strlen(glyph), c == ' ' ? 80u : 88u) << c;
            for (size_t k = 8; k < std::strlen(glyph); ++k)
                ASSERT_TRUE(glyph[k] == '0' || glyph[k] == '1') << c << " at " << k;
        }
    for (int code = 0; code < 128; ++code) {
        EXPECT_EQ(listed.count(code) == 1, smallFontHasGlyph(code)) << code;
        if (!smallFontHasGlyph(code)) {
            EXPECT_LT(std::strlen(smallFont[code]), 8u) << code;
        }
    }
}

TEST_F(Fonts, LargeGlyphsKeepTheirFormat) {
    for (int code = 0; code < 128; ++code) {
        const char* glyph = largeFont[code];
        EXPECT_EQ(largeFontHasGlyph(code), code >= 32 && code <= 126) << code;
        if (!largeFontHasGlyph(code)) {
            EXPECT_LT(std::strlen(glyph), 10u) << code;
            // The string is too short for the indexing below, which goes up to 129.
            continue;
        }
        ASSERT_EQ(std::strlen(glyph), 130u) << code;
        for (int k = 0; k < 130; ++k) {
            ASSERT_TRUE(glyph[k] == '0' || glyph[k] == '1') << code << " at " << k;
            // Covers row 0 and columns 8 and 9 of each later row; k = 28, for example, is row 2,
            // column 8. Ink there would be lost, as only the first 8 columns of rows 1..12 are
            // drawn.
            if (k < 10 || k % 10 >= 8) {
                EXPECT_EQ(glyph[k], '0') << code << " at " << k;
            }
        }
    }
}

TEST_F(Fonts, SampleGlyphsAreExact) {
    EXPECT_EQ(smallRows('A'),
              (std::vector<std::string>{"000", "000", "010", "101", "111", "101", "101", "000", "000"}));
    // The 'g' reaches down to row 9, while capitals such as 'A' end at row 7; the last two rows
    // are room for descenders.
    EXPECT_EQ(smallRows('g'),
              (std::vector<std::string>{"000", "000", "000", "000", "010", "101", "011", "001", "010"}));
    EXPECT_EQ(smallRows('M'), (std::vector<std::string>{"00000", "00000", "01010", "11111", "10101", "10101",
                                                        "10101", "00000", "00000"}));
    EXPECT_EQ(largeRows('A'),
              (std::vector<std::string>{"00000000", "00110000", "01111000", "11001100", "11001100", "11001100",
                                        "11111100", "11001100", "11001100", "11001100", "00000000", "00000000"}));
}

// Pixels in which two glyphs differ, each padded to the wider of the two.
int glyphDistance(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Columns beyond a glyph's width count as blank, so ink there in the wider glyph adds to the
    // distance. The row count comes from a alone, so both glyphs must be of the same font.
    int differing = 0;
    for (size_t row = 0; row < a.size(); ++row) {
        const size_t width = std::max(a[row].size(), b[row].size());
        for (size_t col = 0; col < width; ++col) {
            const bool inkA = col < a[row].size() && a[row][col] != '0';
            const bool inkB = col < b[row].size() && b[row][col] != '0';
            differing += inkA != inkB;
        }
    }
    return differing;
}

// The characters a player confuses most at a glance: every digit with every
// other, the letter groups (the e of "the" against +, the s of "save" against
// r, U V Y and H, the 8 of "98.00" against B) and the punctuation of the
// status lines. Each pair
// must differ in at least three pixels, in both fonts.
TEST_F(Fonts, LookAlikeGlyphsDifferInThreePixels) {
    const char* const groups[] = {"0123456789", "aoe", "sS5", "lI1i", "uv", "mn", "ce", "hb", ".,/=()-%",
                                 "e+", "sr", "UVYH", "8B"};
    for (const char* group : groups)
        for (const char* p = group; *p; ++p)
            for (const char* q = p + 1; *q; ++q) {
                EXPECT_GE(glyphDistance(smallRows(*p), smallRows(*q)), 3) << "small " << *p << " " << *q;
                EXPECT_GE(glyphDistance(largeRows(*p), largeRows(*q)), 3) << "large " << *p << " " << *q;
            }
}

using Glyphs = DrawingTest;

// Every glyph draws exactly its rows 1..9 within its width: the cell that the
// backslash keeps beyond its width and the one in the 'y' glyph's row 10
// never show.
TEST_F(Glyphs, OnlyTheDrawnAreaOfASmallGlyphShows) {
    const char* backslash = smallFont[int('\\')];
    // First makes sure that the font really has ink outside the drawn area. Without it the
    // comparison below would pass even if the renderer drew too much.
    bool inkBeyondWidth = false;
    for (int i = 1; i <= 10; ++i)
        for (int j = smallWidth('\\'); j < 8; ++j) inkBeyondWidth |= backslash[8 * i + j] == '1';
    EXPECT_TRUE(inkBeyondWidth);
    // Offset 80 is the start of row 10, the last one in the string.
    EXPECT_NE(std::string(smallFont[int('y')] + 80, 8).find('1'), std::string::npos);

    for (int code = 32; code < 128; ++code) {
        // Codes without a glyph have strings too short for the row indexing below.
        if (!smallFontHasGlyph(code)) continue;
        beginFrame();
        textLine[0] = char(code);
        textLine[1] = '\0';
        drawText(30, 30, 255, 255, 255);
        std::set<Point> expected;
        const char* glyph = smallFont[code];
        // The expected ink is built from the raw string with the bounds written out, so the stray
        // cells are left out here and would show as extra pixels if drawn. With the pen at 30,
        // rows 1..9 land on 31 down to 23.
        for (int i = 1; i <= 9; ++i)
            for (int j = 0; j < glyph[0] - '0'; ++j)
                if (glyph[8 * i + j] == '1') expected.insert({30 + j, 32 - i});
        EXPECT_EQ(pixelsNot({0, 0, 0}), expected) << char(code);
    }
}
