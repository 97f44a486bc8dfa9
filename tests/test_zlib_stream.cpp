// The page's own zlib format against zlib itself: what either packs the
// other unpacks, the checksums agree, and a damaged stream is refused.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/web/zlib_stream.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Inputs of the shapes the recordings pack: nothing, noise, text that
// repeats, and a slot's mostly empty rows with a few values in them.
std::vector<std::pair<std::string, Bytes>> samples() {
    std::mt19937 random(7);
    Bytes noise(70000);
    for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
    Bytes text;
    for (int i = 0; i < 3000; ++i)
        for (char c : std::string("turn " + std::to_string(i % 97) + " key Return down; "))
            text.push_back(static_cast<uint8_t>(c));
    Bytes slot(300000, 0);
    for (size_t i = 0; i < slot.size(); i += 1 + random() % 5000) slot[i] = static_cast<uint8_t>(random());
    return {{"empty", {}}, {"one byte", {42}}, {"noise", noise}, {"text", text}, {"slot", slot}, {"zeros", Bytes(1 << 20, 0)}};
}

Bytes zlibPacked(const Bytes& bytes, int level) {
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    Bytes packed(length);
    EXPECT_EQ(compress2(packed.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()), level), Z_OK);
    packed.resize(length);
    return packed;
}
}  // namespace

TEST(ZlibStream, WhatEitherPacksTheOtherUnpacks) {
    for (const auto& [name, bytes] : samples()) {
        SCOPED_TRACE(name);
        Bytes ours;
        zlibPack(bytes.data(), bytes.size(), ours);
        Bytes back(bytes.size());
        uLongf length = static_cast<uLongf>(back.size());
        ASSERT_EQ(uncompress(back.data(), &length, ours.data(), static_cast<uLong>(ours.size())), Z_OK);
        back.resize(length);
        EXPECT_EQ(back, bytes);
        // Stored, fixed and dynamic blocks: zlib's levels 0, 1 and 9.
        for (int level : {0, 1, 9}) {
            Bytes unpacked;
            const Bytes theirs = zlibPacked(bytes, level);
            ASSERT_TRUE(zlibUnpack(theirs.data(), theirs.size(), unpacked, bytes.size())) << "level " << level;
            EXPECT_EQ(unpacked, bytes) << "level " << level;
        }
    }
    // The empty rows of a slot pack to little.
    Bytes zeros(1 << 20, 0), packed;
    zlibPack(zeros.data(), zeros.size(), packed);
    EXPECT_LT(packed.size(), 20000u);
}

// A stream followed by other bytes (the next block of a recording) is read
// to its end and says where that is; cut short, it is refused.
TEST(ZlibStream, AStreamAtTheFrontSaysWhereItEnds) {
    const Bytes text = samples()[3].second;
    Bytes joined = zlibPacked(text, 9);
    const size_t streamSize = joined.size();
    joined.insert(joined.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    Bytes out;
    size_t used = 0;
    ASSERT_TRUE(zlibUnpackFront(joined.data(), joined.size(), out, text.size(), used));
    EXPECT_EQ(used, streamSize);
    EXPECT_EQ(out, text);
    EXPECT_FALSE(zlibUnpack(joined.data(), joined.size(), out, text.size())) << "not one stream alone";
    EXPECT_FALSE(zlibUnpackFront(joined.data(), streamSize - 1, out, text.size(), used));
}

TEST(ZlibStream, ChecksumsAreZlibs) {
    for (const auto& [name, bytes] : samples()) {
        const uInt size = static_cast<uInt>(bytes.size());
        EXPECT_EQ(crc32Update(0, bytes.data(), bytes.size()), crc32(crc32(0, Z_NULL, 0), bytes.data(), size)) << name;
        EXPECT_EQ(adler32Update(1, bytes.data(), bytes.size()), adler32(adler32(0, Z_NULL, 0), bytes.data(), size)) << name;
    }
}

TEST(ZlibStream, ADamagedOrTooLongStreamIsRefused) {
    const Bytes text = samples()[3].second;
    const Bytes packed = zlibPacked(text, 9);
    Bytes out;
    ASSERT_TRUE(zlibUnpack(packed.data(), packed.size(), out, text.size()));
    EXPECT_FALSE(zlibUnpack(packed.data(), packed.size(), out, text.size() - 1)) << "past the limit";
    for (size_t cut : {size_t{0}, size_t{2}, packed.size() / 2, packed.size() - 1})
        EXPECT_FALSE(zlibUnpack(packed.data(), cut, out, text.size())) << "cut at " << cut;
    Bytes flipped = packed;
    flipped[flipped.size() - 1] ^= 1;  // the checksum
    EXPECT_FALSE(zlibUnpack(flipped.data(), flipped.size(), out, text.size()));
    flipped = packed;
    flipped[0] = 0x79;  // not deflate
    EXPECT_FALSE(zlibUnpack(flipped.data(), flipped.size(), out, text.size()));
    // Noise in the blocks is read within them (the sanitizer build watches)
    // and gives what the checksum holds, or nothing.
    std::mt19937 random(3);
    for (int round = 0; round < 300; ++round) {
        Bytes noisy = packed;
        noisy[2 + random() % (noisy.size() - 6)] ^= static_cast<uint8_t>(1 + random() % 255);
        if (zlibUnpack(noisy.data(), noisy.size(), out, text.size())) {
            EXPECT_EQ(out, text);
        }
    }
}
