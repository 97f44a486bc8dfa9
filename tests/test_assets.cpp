// The pictures and sounds the build lays out beside the game: all present,
// of the sizes the map and the inventory draw them at, and painted as they
// are drawn (terrain wholly, the empty item not at all).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>
#include <zlib.h>

#include "render/images.h"
#include "test_support.h"

namespace {

using Assets = WorldTest;

bool isKey(const uint8_t* p) { return (p[0] == 0 && p[1] == 0 && p[2] == 0) || (p[0] == 255 && p[1] == 0 && p[2] == 246); }

int countKeyPixels(const ImageSlot& slot) {
    int keys = 0;
    for (int i = 0; i < slot.width * slot.height; ++i) keys += isKey(slot.pixels + i * 3);
    return keys;
}

std::vector<uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(Assets, EveryCataloguePictureLoadsAtItsSize) {
    headlessClearEvents();
    loadAllImages();
    for (const HeadlessEvent& event : headlessEvents()) ADD_FAILURE() << "message box: " << event.text;
    std::set<int> slots;
    for (const ImageCatalogueEntry& entry : imageCatalogue) {
        slots.insert(entry.slot);
        const ImageSlot& slot = images[entry.slot];
        const std::string dir = entry.directory;
        SCOPED_TRACE(dir + "/" + entry.name);
        ASSERT_NE(slot.pixels, nullptr);
        EXPECT_EQ(slot.bytesPerPixel, 3);
        if (dir == "bmp_scr") {
            EXPECT_EQ(slot.width, screenWidth);
            EXPECT_EQ(slot.height, screenHeight);
        } else {
            const int side = dir == "bmp_structure" ? 32 : 16;
            EXPECT_EQ(slot.width, side);
            EXPECT_EQ(slot.height, side);
        }
    }
    // 186 entries fill 186 distinct slots.
    EXPECT_EQ(slots.size(), static_cast<size_t>(imageCatalogueSize));
}

// The map view draws terrain with drawImage, so a key colour would show as
// magenta or black holes; the inventory's slot background stands under every
// item and must be solid too.
TEST_F(Assets, TerrainAndSlotBackgroundArePaintedWholly) {
    for (const ImageCatalogueEntry& entry : imageCatalogue) {
        const std::string dir = entry.directory;
        const bool opaque = dir == "bmp_land" || dir == "bmp_dungeon" || entry.slot == 780;
        if (!opaque) continue;
        EXPECT_EQ(countKeyPixels(images[entry.slot]), 0) << dir << "/" << entry.name;
    }
}

TEST_F(Assets, BuildingsAndMarkerShowTheGroundAndBlankIsEmpty) {
    EXPECT_EQ(countKeyPixels(images[0]), 16 * 16);
    // Buildings and the selection marker stand on the map with the ground
    // showing around them.
    for (int slot : {390, 400, 401, 402, 403, 404, 405, 406, 407, 408, 785, 786, 787, 788})
        EXPECT_GT(countKeyPixels(images[slot]), 0) << slot;
}

TEST_F(Assets, DaggerAndKnifeShowTheirOwnPictures) {
    const std::string item = gameDataDirectory() + "/bmp_item/";
    ASSERT_EQ(loadBitmap((item + "item_dagger.bmp").c_str(), 2000), 1);
    ASSERT_EQ(loadBitmap((item + "item_knife.bmp").c_str(), 2001), 1);
    const size_t bytes = 16 * 16 * 3;
    EXPECT_EQ(std::memcmp(images[600].pixels, images[2000].pixels, bytes), 0);
    EXPECT_EQ(std::memcmp(images[601].pixels, images[2001].pixels, bytes), 0);
}

TEST(AssetFiles, SoundsAreShortDistinctMonoPcm) {
    std::set<std::vector<uint8_t>> seen;
    for (const char* name : {"level", "fireball", "lightning"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> wav = fileBytes(std::filesystem::path(ORV_BUILD_DIR) / "sound" / (std::string(name) + ".wav"));
        ASSERT_GT(wav.size(), 44u);
        auto u16 = [&wav](size_t at) { return wav[at] | (wav[at + 1] << 8); };
        auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | (u16(at + 2) << 16)); };
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(u16(20), 1);   // PCM
        EXPECT_EQ(u16(22), 1);   // mono
        EXPECT_EQ(u16(34), 16);  // bits
        const uint32_t rate = u32(24), dataBytes = u32(40);
        EXPECT_EQ(dataBytes + 44, wav.size());
        const double seconds = dataBytes / 2.0 / rate;
        EXPECT_GT(seconds, 0.2);
        EXPECT_LT(seconds, 2.0);
        // Not silent: some sample comes near full scale.
        int loudest = 0;
        for (size_t i = 44; i + 1 < wav.size(); i += 2) loudest = std::max(loudest, std::abs(static_cast<int16_t>(u16(i))));
        EXPECT_GT(loudest, 16000);
        seen.insert(wav);
    }
    EXPECT_EQ(seen.size(), 3u);
}

uint32_t bigEndian(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
}

// The icons the desktop needs, as PNG files a standard decoder takes: the
// signature, a header of the right size, chunks whose CRCs hold, and deflated
// RGBA rows, transparent in the frame's cut corners and opaque in the middle.
TEST(AssetFiles, IconsAreValidRgbaPngs) {
    for (int size : {48, 128}) {
        SCOPED_TRACE(size);
        const std::string side = std::to_string(size);
        const std::vector<uint8_t> png = fileBytes(std::filesystem::path(ORV_BUILD_DIR) / "icons" / (side + "x" + side) / "orv.png");
        ASSERT_GT(png.size(), 8u + 25u + 12u);
        EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
                  (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
        std::vector<uint8_t> data;
        std::vector<std::string> types;
        for (size_t at = 8; at + 12 <= png.size();) {
            const uint32_t length = bigEndian(png, at);
            ASSERT_LE(at + 12 + length, png.size());
            const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
            types.push_back(type);
            const uLong crc = crc32(crc32(0L, Z_NULL, 0), png.data() + at + 4, length + 4);
            EXPECT_EQ(bigEndian(png, at + 8 + length), static_cast<uint32_t>(crc)) << type;
            if (type == "IHDR") {
                EXPECT_EQ(bigEndian(png, at + 8), static_cast<uint32_t>(size));
                EXPECT_EQ(bigEndian(png, at + 12), static_cast<uint32_t>(size));
                EXPECT_EQ(png[at + 16], 8);  // bits per channel
                EXPECT_EQ(png[at + 17], 6);  // RGBA
            }
            if (type == "IDAT") data.insert(data.end(), png.begin() + static_cast<long>(at) + 8, png.begin() + static_cast<long>(at + 8 + length));
            at += 12 + length;
        }
        EXPECT_EQ(types.front(), "IHDR");
        EXPECT_EQ(types.back(), "IEND");
        const size_t stride = 1 + static_cast<size_t>(size) * 4;
        std::vector<uint8_t> rows(stride * static_cast<size_t>(size));
        uLongf rowsSize = static_cast<uLongf>(rows.size());
        ASSERT_EQ(uncompress(rows.data(), &rowsSize, data.data(), static_cast<uLong>(data.size())), Z_OK);
        ASSERT_EQ(rowsSize, rows.size());
        auto alpha = [&](int x, int y) { return rows[static_cast<size_t>(y) * stride + 1 + static_cast<size_t>(x) * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0);
        EXPECT_EQ(alpha(size - 1, size - 1), 0);
        EXPECT_EQ(alpha(size / 2, size / 2), 255);
    }
}

// Two runs of the generator write the same bytes.
TEST(AssetFiles, GeneratorIsDeterministic) {
    const std::filesystem::path base = std::filesystem::path(testing::TempDir()) / ("orv_assets_twice_" + std::to_string(getpid()));
    std::filesystem::remove_all(base);
    const std::string generator = std::string(ORV_BUILD_DIR) + "/orv-assets";
    for (const char* run : {"a", "b"})
        ASSERT_EQ(std::system(("'" + generator + "' '" + (base / run).string() + "' 2>/dev/null").c_str()), 0);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base / "a")) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const std::filesystem::path other = base / "b" / std::filesystem::relative(entry.path(), base / "a");
        EXPECT_EQ(fileBytes(entry.path()), fileBytes(other)) << other;
    }
    // Two catalogue entries share a file; six icon sizes and the window's; the
    // Tiled tileset and its image.
    EXPECT_EQ(files, 184 + 3 + 6 + 1 + 2);
    std::filesystem::remove_all(base);
}

}  // namespace
