// A small hand-made world for the screen tests: plain-coloured pictures in
// chosen slots, units placed by hand, and readers for the frame.
#pragma once
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/frame_buffers.h"
#include "core/blocks.h"
#include "render/images.h"
#include "render/text.h"
#include "test_support.h"

using Rgb = std::array<uint8_t, 3>;

inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb green{0, 255, 0};

class ViewTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Pictures of the real catalogue would decide colours under the test;
        // start from empty slots and draw only what each test makes.
        for (int slot = 0; slot < imageCapacity; ++slot) releaseImage(images[slot]);
        game.inGame = 1;
        settings.menuSelection = 0;
        game.viewLevel = 1;
        headlessPointerOutside();
    }

    // A w x h picture of one colour (shutDown frees it).
    static void makePicture(int slot, Rgb colour, int w = 16, int h = 16) {
        releaseImage(images[slot]);
        ImageSlot& image = images[slot];
        image.pixels = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(w) * h * 3));
        for (int i = 0; i < w * h; ++i) std::memcpy(image.pixels + i * 3, colour.data(), 3);
        image.width = w;
        image.height = h;
        image.bytesPerPixel = 3;
    }

    // A placed unit that the map shows with `picture`, without a scroll label.
    static Unit& placeUnit(int u, int x, int y, int level, int kind, int picture, float hp = 10,
                           float maxHp = 10) {
        Unit& unit = ::placeUnit(u, x, y, level, kind);
        unit.picture = static_cast<uint16_t>(picture);
        unit.hp = hp;
        unit.maxHp = maxHp;
        unit.homeLabel = 255;
        return unit;
    }

    static Rgb pixel(int x, int y) {
        const uint8_t* p = frameBuffer + (x + y * screenWidth) * 3;
        return {p[0], p[1], p[2]};
    }

    // Whether `text` in `colour` stands at (x, y): every pixel of its ink has
    // the colour, and the rows only this line can reach (glyph rows 2 to 8;
    // lines eight apart share the outer ones) hold nothing else of it.
    static testing::AssertionResult showsText(int x, int y, const std::string& text, Rgb colour = white) {
        std::vector<uint8_t> frame(frameBuffer, frameBuffer + screenWidth * screenHeight * 3);
        std::memset(frameBuffer, 0, frame.size());
        formatText("%s", text.c_str());
        const int width = textWidth();
        drawText(x, y, 1, 1, 1);
        std::vector<uint8_t> alone(frameBuffer, frameBuffer + frame.size());
        std::memcpy(frameBuffer, frame.data(), frame.size());
        for (int row = y - 7; row <= y + 1; ++row) {
            for (int column = x; column < x + width; ++column) {
                if (column < 0 || column >= screenWidth || row < 0 || row >= screenHeight) continue;
                const size_t at = (column + row * screenWidth) * 3;
                const bool ink = alone[at] == 1;
                const bool coloured = std::memcmp(&frame[at], colour.data(), 3) == 0;
                const bool ownRow = row >= y - 6 && row <= y;
                if ((ink && !coloured) || (ownRow && !ink && coloured))
                    return testing::AssertionFailure()
                           << "\"" << text << "\" at (" << x << ", " << y << ") differs at (" << column
                           << ", " << row << ")";
            }
        }
        return testing::AssertionSuccess();
    }

    // White pixels in the box from (x0, y0) to (x1, y1), both included.
    static int whitePixelsIn(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += pixel(x, y) == white;
        return n;
    }

    // Whether the glyphs have any ink yet (a text test can tell texts apart).
    static bool glyphsHaveInk() {
        std::vector<uint8_t> frame(frameBuffer, frameBuffer + screenWidth * screenHeight * 3);
        std::memset(frameBuffer, 0, frame.size());
        formatText("0123456789");
        drawText(0, 100, 1, 1, 1);
        bool any = false;
        for (int i = 0; i < screenWidth * screenHeight * 3; ++i) any = any || frameBuffer[i] != 0;
        std::memcpy(frameBuffer, frame.data(), frame.size());
        return any;
    }
};
