// The run-at-a-time blits and the bit-row text against the plain per-pixel
// drawing, on pictures full of transparent keys and at places that hang over
// every edge of the frame: both must leave the same frame and pick buffers.
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/frame_buffers.h"
#include "core/main_loop.h"
#include "draw_literal.h"
#include "render/map_view.h"
#include "test_support.h"

namespace {
constexpr int testSlot = imageCapacity - 1;
constexpr size_t frameBytes = screenWidth * screenHeight * 3;
constexpr size_t pickCount = screenWidth * screenHeight;

struct Buffers {
    std::vector<uint8_t> frame;
    std::vector<int32_t> picks;
};

Buffers snapshot() {
    return {std::vector<uint8_t>(frameBuffer, frameBuffer + frameBytes),
            std::vector<int32_t>(pickBuffer, pickBuffer + pickCount)};
}

void restore(const Buffers& buffers) {
    std::memcpy(frameBuffer, buffers.frame.data(), frameBytes);
    std::memcpy(pickBuffer, buffers.picks.data(), pickCount * sizeof(int32_t));
}

// A picture of runs: opaque colours, both transparent keys and their near
// misses (255, 0, 245) and (0, 0, 1), in runs of random length.
void fillRunPicture(std::mt19937& random, int width, int height) {
    ImageSlot& slot = images[testSlot];
    releaseImage(slot);
    slot.pixels = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(width) * height * 3));
    slot.width = width;
    slot.height = height;
    slot.bytesPerPixel = 3;
    const uint8_t colours[][3] = {{0, 0, 0}, {255, 0, 246}, {255, 0, 245}, {0, 0, 1}, {90, 140, 30}, {255, 255, 255}};
    int left = 0;
    const uint8_t* colour = colours[0];
    for (int k = 0; k < width * height; ++k) {
        if (left-- == 0) {
            colour = colours[random() % 6];
            left = static_cast<int>(random() % 7);
        }
        std::memcpy(slot.pixels + k * 3, colour, 3);
    }
}

class DrawDifferential : public WorldTest {
protected:
    // Draws with the game and with the plain drawing from the same buffers.
    template <class Game, class Plain>
    void expectSame(Game game, Plain plain, const char* what) {
        const Buffers before = snapshot();
        game();
        const Buffers drawn = snapshot();
        restore(before);
        plain();
        const Buffers expected = snapshot();
        EXPECT_TRUE(drawn.frame == expected.frame) << what << ": frame buffers differ";
        EXPECT_TRUE(drawn.picks == expected.picks) << what << ": pick buffers differ";
    }

    void SetUp() override {
        WorldTest::SetUp();
        // A background that shows every pixel left alone.
        for (size_t i = 0; i < frameBytes; ++i) frameBuffer[i] = static_cast<uint8_t>(i * 7);
        for (size_t i = 0; i < pickCount; ++i) pickBuffer[i] = static_cast<int32_t>(i);
    }
};

TEST_F(DrawDifferential, BlitsMatchPixelByPixelOverEveryEdge) {
    std::mt19937 random(12);
    const int sizes[][2] = {{16, 16}, {1, 1}, {7, 3}, {40, 25}, {320, 240}, {333, 2}};
    for (const auto& size : sizes) {
        for (int round = 0; round < 40; ++round) {
            fillRunPicture(random, size[0], size[1]);
            const int x = static_cast<int>(random() % 400) - 40 - size[0] / 2;
            const int y = static_cast<int>(random() % 320) - 40 - size[1] / 2;
            const int32_t id = static_cast<int32_t>(random());
            expectSame([&] { drawSprite(x, y, testSlot); }, [&] { literal::drawSprite(x, y, testSlot); }, "sprite");
            expectSame([&] { drawImage(x, y, testSlot); }, [&] { literal::drawImage(x, y, testSlot); }, "image");
            expectSame([&] { pickImage(x, y, testSlot, id); }, [&] { literal::pickImage(x, y, testSlot, id); },
                       "pick rectangle");
        }
    }
    // One sprite drawn again and again, as the map view draws a picture it
    // has drawn before, and again after a change to a single byte of it.
    fillRunPicture(random, 32, 32);
    for (int round = 0; round < 30; ++round) {
        if (round == 20) images[testSlot].pixels[3 * 33 + 1] ^= 1;
        const int x = static_cast<int>(random() % 400) - 60, y = static_cast<int>(random() % 300) - 40;
        expectSame([&] { drawSprite(x, y, testSlot); }, [&] { literal::drawSprite(x, y, testSlot); }, "again");
    }
    // Far off the frame, and slots that are empty or not slots at all.
    for (const int place : {-1000000, -16, 320, 1000000}) {
        expectSame([&] { drawImage(place, place, testSlot); }, [&] { literal::drawImage(place, place, testSlot); },
                   "far away");
        expectSame([&] { pickImage(place, 5, testSlot, 9); }, [&] { literal::pickImage(place, 5, testSlot, 9); },
                   "far away pick");
    }
    for (const int slot : {-1, imageCapacity, imageCapacity - 2})
        expectSame([&] { drawSprite(0, 0, slot); }, [&] { literal::drawSprite(0, 0, slot); }, "no picture");
}

TEST_F(DrawDifferential, TextMatchesGlyphByGlyphOverEveryEdge) {
    // Every printable character, a byte past the font, and the codes
    // without a glyph in the small font.
    std::string every;
    for (int c = 1; c < 256; ++c) every += static_cast<char>(c);
    const std::string lines[] = {"HP 12.50/30.00 Ab gq_y\\", every, "", "@@@ WWW mmm"};
    const int places[][2] = {{0, 8}, {-5, 3}, {-300, 100}, {314, 239}, {310, 245}, {100, -3}, {2, 1}, {317, 120}};
    for (const std::string& line : lines) {
        std::snprintf(textLine, sizeof textLine, "%s", line.c_str());
        for (const auto& place : places) {
            const int x = place[0], y = place[1];
            expectSame([&] { drawText(x, y, 1, 2, 3); }, [&] { literal::drawText(x, y, 1, 2, 3); }, "small text");
            expectSame([&] { drawTextPick(x, y, 4, 5, 6, 77); }, [&] { literal::drawTextPick(x, y, 4, 5, 6, 77); },
                       "picked text");
            expectSame([&] { drawTextLarge(x, y, 7, 8, 9); }, [&] { literal::drawTextLarge(x, y, 7, 8, 9); },
                       "large text");
        }
    }
}
}  // namespace
