// The BMP reader: byte order, row order and padding, top-down pictures, and
// the files it must refuse.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "render/images.h"
#include "test_support.h"

namespace {

// Writes small BMP files to disk and checks what loadBitmap() puts into an image slot. A BmpLayout
// describes the header, makeBmp() turns it into bytes whose pixels carry their own stored
// position, write() saves them, and pixel() reads the slot back as red, green, blue. A refused
// header must leave the slot's old picture in place, while pixel data that ends too early leaves
// the slot empty.
struct BmpLayout {
    int32_t width = 16;
    int32_t height = 16;       // negative: rows stored top first
    uint8_t bitsPerPixel = 24;
    uint32_t dataOffset = 54;
    bool padRows = true;
};

// Stored pixel (x, stored row s) in blue, green, red: blue = x, green = s,
// red = 200, so every pixel says where it came from.
std::vector<uint8_t> makeBmp(const BmpLayout& layout) {
    // The buffer holds at least the 54 header bytes, even if the header is to name a smaller
    // offset. Space between header and pixels is filled with 0xEE, so a reader that starts at byte
    // 54 regardless gets 238 instead of the expected colours.
    std::vector<uint8_t> bytes(layout.dataOffset < 54 ? 54 : layout.dataOffset, 0xEE);
    const size_t dataStart = bytes.size();
    auto put32 = [&bytes](size_t at, uint32_t v) {
        // Lowest byte first, as BMP headers store it: 138 becomes 8A 00 00 00.
        for (int i = 0; i < 4; ++i) bytes[at + i] = (v >> (8 * i)) & 0xFF;
    };
    std::fill(bytes.begin(), bytes.begin() + 54, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(10, layout.dataOffset);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(layout.width));
    put32(22, static_cast<uint32_t>(layout.height));
    bytes[26] = 1;
    bytes[28] = layout.bitsPerPixel;
    // Widened before the sign is turned, because -INT32_MIN does not fit in 32 bits.
    const int64_t rows = layout.height < 0 ? -static_cast<int64_t>(layout.height) : layout.height;
    const int64_t columns = layout.width < 0 ? 0 : layout.width;
    if (rows > 64 || columns > 64) return bytes;  // absurd headers carry no pixels
    for (int64_t s = 0; s < rows; ++s) {
        for (int64_t x = 0; x < columns; ++x) {
            bytes.push_back(static_cast<uint8_t>(x));
            bytes.push_back(static_cast<uint8_t>(s));
            bytes.push_back(200);
        }
        // Rows are padded to a multiple of 4 counted from the start of the pixels, since 54 itself
        // is no such multiple. A row 5 wide has 15 bytes and gets one more.
        if (layout.padRows)
            while ((bytes.size() - dataStart) % 4) bytes.push_back(0x77);
    }
    return bytes;
}

class BitmapReader : public WorldTest {
protected:
    // One directory per test process: ctest runs them side by side.
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("orv_images_" + std::to_string(getpid()));
    void TearDown() override {
        std::filesystem::remove_all(dir);
        WorldTest::TearDown();
    }
    // Calls that use the same name overwrite the same file, so a path stands for the bytes written
    // to it last.
    std::string write(const std::vector<uint8_t>& bytes, const char* name = "picture.bmp") {
        std::filesystem::create_directories(dir);
        const std::string path = (dir / name).string();
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    }
    // Red, green, blue of slot pixel (x, y), row 0 at the bottom.
    std::vector<int> pixel(int slot, int x, int y) {
        // Rows in a slot follow each other without padding: in a picture 5 wide, pixel (2, 1)
        // starts at byte (2 + 5) * 3 = 21.
        const uint8_t* p = images[slot].pixels + (x + images[slot].width * y) * 3;
        return {p[0], p[1], p[2]};
    }
    static constexpr int scratch = 2000;  // a slot the catalogue leaves empty
};

TEST_F(BitmapReader, FirstPixelIsBlueGreenRedTurnedAroundAndBottomRowComesFirst) {
    std::vector<uint8_t> bytes = makeBmp({});
    // The first stored pixel gets three different values, blue 10, green 20, red 30, so a swapped
    // channel shows.
    bytes[54] = 10;
    bytes[55] = 20;
    bytes[56] = 30;
    EXPECT_EQ(loadBitmap(write(bytes).c_str(), scratch), 1);
    const ImageSlot& slot = images[scratch];
    EXPECT_EQ(slot.width, 16);
    EXPECT_EQ(slot.height, 16);
    EXPECT_EQ(slot.bytesPerPixel, 3);
    EXPECT_EQ(pixel(scratch, 0, 0), (std::vector<int>{30, 20, 10}));
    // The last stored row is the top row of the picture.
    EXPECT_EQ(pixel(scratch, 3, 15), (std::vector<int>{200, 15, 3}));
}

TEST_F(BitmapReader, PaddedRowsOfAnOddWidthReadUnsheared) {
    // If the one padding byte were not skipped, row 1 would begin with 0x77 and each later row
    // would shift further.
    EXPECT_EQ(loadBitmap(write(makeBmp({.width = 5, .height = 3})).c_str(), scratch), 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(pixel(scratch, x, y), (std::vector<int>{200, y, x})) << x << "," << y;
}

TEST_F(BitmapReader, TopDownPictureIsTurnedUpright) {
    EXPECT_EQ(loadBitmap(write(makeBmp({.width = 4, .height = -3})).c_str(), scratch), 1);
    EXPECT_EQ(images[scratch].height, 3);
    // Stored first, the top row: it lands in row 2.
    EXPECT_EQ(pixel(scratch, 1, 2), (std::vector<int>{200, 0, 1}));
    // Stored row 2, the last of three, is the bottom one here.
    EXPECT_EQ(pixel(scratch, 1, 0), (std::vector<int>{200, 2, 1}));
}

TEST_F(BitmapReader, PixelsAreReadFromTheOffsetTheHeaderGives) {
    // This leaves 138 - 54 = 84 filler bytes between the header and the pixels.
    EXPECT_EQ(loadBitmap(write(makeBmp({.width = 4, .height = 2, .dataOffset = 138})).c_str(), scratch), 1);
    EXPECT_EQ(pixel(scratch, 0, 0), (std::vector<int>{200, 0, 0}));
    EXPECT_EQ(pixel(scratch, 3, 1), (std::vector<int>{200, 1, 3}));
}

// Files that are no picture for us leave whatever the slot held.
TEST_F(BitmapReader, RefusedFilesLeaveTheSlotAsItWas) {
    // The slot needs a real picture first, or a refusal that cleared it would go unnoticed.
    ASSERT_EQ(loadBitmap(write(makeBmp({.width = 4, .height = 4}), "before.bmp").c_str(), scratch), 1);
    const uint8_t* before = images[scratch].pixels;
    std::vector<uint8_t> notBm = makeBmp({});
    notBm[0] = 'X';
    std::vector<uint8_t> headerOnly = makeBmp({});
    // The size and depth fields survive the cut at 40 bytes, so it is the length that has to be
    // checked against the 54-byte header.
    headerOnly.resize(40);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"8-bit", makeBmp({.bitsPerPixel = 8})},
        {"32-bit", makeBmp({.bitsPerPixel = 32})},
        {"not BM", notBm},
        {"shorter than its header", headerOnly},
        {"width 0", makeBmp({.width = 0})},
        {"height 0", makeBmp({.height = 0})},
        {"negative width", makeBmp({.width = -16})},
        {"too wide", makeBmp({.width = 4097, .height = 1})},
        {"too tall", makeBmp({.width = 1, .height = 4097})},
        {"too tall top-down", makeBmp({.width = 1, .height = -4097})},
        {"height of INT32_MIN", makeBmp({.width = 1, .height = INT32_MIN})},
        {"huge both ways", makeBmp({.width = 0x7FFFFFFF, .height = 0x7FFFFFFF})},
        {"pixel data inside the header", makeBmp({.dataOffset = 20})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loadBitmap(write(c.bytes).c_str(), scratch), 0) << c.what;
        // The same pointer shows that the old picture was not swapped for a new buffer.
        EXPECT_EQ(images[scratch].pixels, before) << c.what;
        EXPECT_EQ(images[scratch].width, 4) << c.what;
        EXPECT_EQ(images[scratch].height, 4) << c.what;
    }
    // A refusal is reported only through the return value; the message box is for a missing file.
    EXPECT_TRUE(headlessEvents().empty());
}

TEST_F(BitmapReader, FileCutShortLeavesTheSlotEmpty) {
    ASSERT_EQ(loadBitmap(write(makeBmp({.width = 4, .height = 4}), "before.bmp").c_str(), scratch), 1);
    std::vector<uint8_t> bytes = makeBmp({});
    // The header still promises 16 rows, but only 8 follow: 54 + 384 = 438 bytes of 822.
    bytes.resize(54 + 16 * 8 * 3);
    EXPECT_EQ(loadBitmap(write(bytes).c_str(), scratch), 0);
    // Unlike a refused header, a failure while reading pixels costs the slot its earlier picture,
    // and its sizes go to 0 with it.
    EXPECT_EQ(images[scratch].pixels, nullptr);
    EXPECT_EQ(images[scratch].width, 0);
    EXPECT_EQ(images[scratch].height, 0);
    EXPECT_EQ(images[scratch].bytesPerPixel, 0);
}

TEST_F(BitmapReader, MissingFileIsReportedOnceAndLeavesTheSlot) {
    EXPECT_EQ(loadBitmap("/nonexistent/orv/unit_nobody.bmp", scratch), 0);
    EXPECT_EQ(images[scratch].pixels, nullptr);
    // The count is asserted first, because the lines below index the event list.
    ASSERT_EQ(headlessEvents().size(), 1u);
    EXPECT_EQ(headlessEvents()[0].kind, HeadlessEvent::messageBox);
    EXPECT_EQ(headlessEvents()[0].text, "Missing");
    EXPECT_EQ(headlessEvents()[0].caption, "Title");
}

TEST_F(BitmapReader, SameFileInTwoSlotsGivesTwoIndependentPictures) {
    const std::string path = write(makeBmp({.width = 4, .height = 4}));
    ASSERT_EQ(loadBitmap(path.c_str(), scratch), 1);
    ASSERT_EQ(loadBitmap(path.c_str(), scratch + 1), 1);
    ASSERT_NE(images[scratch].pixels, images[scratch + 1].pixels);
    images[scratch].pixels[0] = 1;
    // The first pixel's red was 200 in both slots; with a shared buffer the 1 written above would
    // show up here.
    EXPECT_EQ(images[scratch + 1].pixels[0], 200);
}

}  // namespace
