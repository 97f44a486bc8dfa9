// The world's byte image: layout, round trip, and files that are refused.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "base/random.h"
#include "file_support.h"
#include "persist/world_file.h"
#include "scratch_directory.h"
#include "test_support.h"
#include "world/generator.h"

namespace {
namespace fs = std::filesystem;

// Reads a field from the file's bytes by copying, as offsets such as 30279443 are not aligned. T
// cannot be deduced from the arguments, so each call names it and thereby sets how many bytes are
// read.
template <class T>
T valueAt(const std::vector<uint8_t>& bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

class WorldFile : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        directory = freshScratchDirectory("orv-world-file");
    }
    void TearDown() override {
        fs::remove_all(directory);
        WorldTest::TearDown();
    }
    // A generated world with something in every table.
    void makeWorld() {
        // Seeding comes before generation so that the same dungeon is made every time. The layout
        // test relies on it when it expects room 0 to have x 30.
        seedRandom(21);
        generateDungeons(worldDungeons);
        openWallGaps();
        units[0].hp = 33;
        // Marks in the last records of the unit and item tables would be lost if a block were
        // written or read short.
        units[unitCapacity - 1].hp = 7;
        structures[3].inUse = 1;
        structures[3].structureKind = castleKind;
        structures[3].picture = 407;
        items[itemCapacity - 1].picture = 555;
        game.handFull = 1;
        game.frameCounter = 123456789u;
        game.worldSeed = 200;
    }
    fs::path directory;
};
}  // namespace

TEST_F(WorldFile, RoundTripRestoresEveryTableByteForByte) {
    makeWorld();
    const fs::path path = directory / "3.map";
    std::string error;
    ASSERT_TRUE(writeWorldFile(path.string(), error)) << error;
    EXPECT_EQ(fs::file_size(path), static_cast<uintmax_t>(worldFileSize));
    EXPECT_EQ(worldImageSize(), 30279451);
    // Taken before the tables are cleared; this is what the loaded world is compared with.
    const WorldBlocksBytes saved = savedBlocksInMemory();

    // Everything that was saved is cleared or given another value, so equality afterwards can only
    // come from the file. Without this, a reader that did nothing would pass.
    resetWorld();
    std::memset(firstRoomOfLevel, 0, sizeof(int32_t) * levelCount);
    std::memset(roomEndOfLevel, 0, sizeof(int32_t) * levelCount);
    game.handFull = 0;
    game.frameCounter = 5;
    game.worldSeed = 0;
    // Not part of the file: the last cell of level 9 and the spare entries.
    terrain[levelCount * cellsPerLevel - 1] = 99;
    firstRoomOfLevel[levelCount] = 17;
    ASSERT_TRUE(readWorldFile(path.string(), error)) << error;
    WorldBlocksBytes loaded = savedBlocksInMemory();
    EXPECT_EQ(loaded[blockTerrain].back(), 99);
    EXPECT_EQ(valueAt<int32_t>(loaded[blockFirstRoomOfLevel], levelCount * 4), 17);
    // The two places outside the file have just been shown to survive the load, so they rightly
    // differ from the snapshot. They are evened out here to let one comparison cover all the rest.
    loaded[blockTerrain].back() = saved[blockTerrain].back();
    std::memcpy(loaded[blockFirstRoomOfLevel].data() + levelCount * 4, saved[blockFirstRoomOfLevel].data() + levelCount * 4, 4);
    EXPECT_TRUE(loaded == saved);
    EXPECT_EQ(game.handFull, 1);
    EXPECT_EQ(game.frameCounter, 123456789u);
    EXPECT_EQ(game.worldSeed, 200);
    // Only the finished file is left in the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
}

TEST_F(WorldFile, BlocksLieAtTheirOffsets) {
    makeWorld();
    // Three different marks at the edges of the terrain tell a block that is shifted by a byte
    // from one that is cut at the right place.
    terrain[cellIndex(0, 0, 0)] = 11;
    terrain[levelCount * cellsPerLevel - 2] = 12;  // the last cell that is saved
    terrain[levelCount * cellsPerLevel - 1] = 13;  // never saved
    units[0].hp = 0x1234;
    const fs::path path = directory / "layout.map";
    std::string error;
    ASSERT_TRUE(writeWorldFile(path.string(), error)) << error;
    std::vector<uint8_t> bytes = fileBytes(path);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(worldFileSize));
    EXPECT_EQ(bytes[0], 11);
    EXPECT_EQ(bytes[40958], 12);
    // The offsets are plain numbers on purpose: computed from the program's own layout functions,
    // they would move along with a mistaken change. Each block starts where the last one ends:
    // 40959 + 3600 units * 644 = 2359359, where the first rooms begin.
    EXPECT_EQ(0, std::memcmp(bytes.data() + 40959, &units[0], sizeof(Unit)));
    EXPECT_EQ(0, std::memcmp(bytes.data() + 40959 + 644 * (unitCapacity - 1), &units[unitCapacity - 1], 644));
    for (int level = 0; level < levelCount; ++level) {
        EXPECT_EQ(valueAt<int32_t>(bytes, 2359359 + 4 * level), firstRoomOfLevel[level]);
        EXPECT_EQ(valueAt<int32_t>(bytes, 2359399 + 4 * level), roomEndOfLevel[level]);
    }
    EXPECT_EQ(valueAt<uint16_t>(bytes, 2359439 + 0), 30);               // room 0: x
    EXPECT_EQ(valueAt<int32_t>(bytes, 2359439 + 20 * 5 + 12), 5);       // room 5: index
    EXPECT_EQ(valueAt<uint16_t>(bytes, 3559439 + 40 * 3 + 12), 3001);   // structure 3: kind
    EXPECT_EQ(valueAt<uint32_t>(bytes, 3559439 + 40 * 3 + 32), 407u);
    EXPECT_EQ(0, std::memcmp(bytes.data() + 3599439, items, sizeof(Item)));
    EXPECT_EQ(0, std::memcmp(bytes.data() + 3599439 + 116 * (itemCapacity - 1), &items[itemCapacity - 1], 116));
    EXPECT_EQ(valueAt<int32_t>(bytes, 30279439), 1);
    EXPECT_EQ(valueAt<uint32_t>(bytes, 30279443), 123456789u);
    // The last four-byte value ends at 30279451, the size of the whole image.
    EXPECT_EQ(valueAt<int32_t>(bytes, 30279447), 200);
}

TEST_F(WorldFile, FilesOfTheWrongLengthOrMissingLeaveTheTablesUntouched) {
    makeWorld();
    const fs::path good = directory / "good.map";
    std::string error;
    ASSERT_TRUE(writeWorldFile(good.string(), error)) << error;
    std::vector<uint8_t> image = fileBytes(good);
    struct Case {
        const char* name;
        size_t length;
    };
    const Case cases[] = {{"empty.map", 0}, {"short.map", image.size() - 1}, {"long.map", image.size() + 1}};
    for (const Case& c : cases) {
        // Filler first, then as much of the good image as fits. long.map is thus a complete valid
        // image with one byte 0xAB after it, so its length alone must get it refused.
        std::vector<uint8_t> bytes(c.length, 0xAB);
        std::copy_n(image.begin(), std::min(c.length, image.size()), bytes.begin());
        writeFileBytes(directory / c.name, bytes);
    }
    // Change the world so that a partial read would show.
    resetWorld();
    game.handFull = 0;
    game.frameCounter = 9;
    game.worldSeed = 4;
    const WorldBlocksBytes before = savedBlocksInMemory();
    for (const char* name : {"empty.map", "short.map", "long.map", "missing.map"}) {
        SCOPED_TRACE(name);
        // Text left from the previous file would otherwise satisfy the check that this failure
        // gives a reason.
        error.clear();
        EXPECT_FALSE(readWorldFile((directory / name).string(), error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_TRUE(savedBlocksInMemory() == before);
    }
    // Trying to read a missing file must not create it.
    EXPECT_FALSE(fs::exists(directory / "missing.map"));
}

TEST_F(WorldFile, FailedWriteLeavesNothingBehindAndKeepsTheOldFile) {
    makeWorld();
    std::string error;
    // Into a directory that does not exist.
    EXPECT_FALSE(writeWorldFile((directory / "no" / "1.map").string(), error));
    EXPECT_NE(error.find("1.map"), std::string::npos);
    // Over a directory: written out in full, then the last step fails.
    fs::create_directory(directory / "2.map");
    EXPECT_FALSE(writeWorldFile((directory / "2.map").string(), error));
    EXPECT_TRUE(fs::is_directory(directory / "2.map"));
    // The one entry is the directory 2.map itself, so the image written before the failing last
    // step has been removed again.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);

    // A second save replaces the first whole, even with a leftover partial
    // file of an interrupted save beside it.
    const fs::path path = directory / "5.map";
    // The temporary stream closes at once, so the leftover is on disk before the save begins.
    std::ofstream(path.string() + ".partial") << "leftover";
    ASSERT_TRUE(writeWorldFile(path.string(), error)) << error;
    // A changed counter tells the two saves apart: reading 1 back proves that the second replaced
    // the first.
    game.frameCounter = 1;
    ASSERT_TRUE(writeWorldFile(path.string(), error)) << error;
    std::vector<uint8_t> bytes = fileBytes(path);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(worldFileSize));
    EXPECT_EQ(valueAt<uint32_t>(bytes, 30279443), 1u);
}

TEST_F(WorldFile, SteppedWriterPutsOnlyAWholeImageInPlace) {
    makeWorld();
    // Integer division rounds down, so the second piece is given as the remainder rather than as
    // half again, which could miss the last byte.
    const int64_t half = worldTerrainSize() / 2;
    std::string error;
    ASSERT_TRUE(writeWorldFile((directory / "whole.map").string(), error)) << error;
    struct Case {
        const char* name;
        std::vector<std::pair<int64_t, int64_t>> pieces;  // first, length
        bool whole;
    };
    // The gap case leaves out the single byte at half, and the past case runs one byte beyond the
    // terrain. Both are as close to whole as a wrong image can be.
    const Case cases[] = {
        {"halves.map", {{0, half}, {half, worldTerrainSize() - half}}, true},
        {"gap.map", {{0, half}, {half + 1, worldTerrainSize() - half - 1}}, false},
        {"short.map", {{0, half}}, false},
        {"past.map", {{0, worldTerrainSize() + 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldFileWriter writer;
        const fs::path path = directory / c.name;
        ASSERT_TRUE(beginWorldFile(writer, path.string(), error)) << error;
        for (const auto& [first, length] : c.pieces) writeWorldTerrain(writer, first, length);
        // The tables are written in every case, so the terrain pieces alone decide whether the
        // image is whole.
        writeWorldTables(writer);
        EXPECT_EQ(finishWorldFile(writer, error), c.whole);
        EXPECT_EQ(fs::exists(path), c.whole);
        if (c.whole) {
            EXPECT_TRUE(fileBytes(path) == fileBytes(directory / "whole.map"));
        }
    }
    // whole.map and halves.map remain; the three refused images leave neither a finished nor a
    // partial file.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 2);
}
