// A recording from a stranger is read as damage wherever it says more than
// the game's own writer could: sizes before anything is allocated for them,
// numbers before any sum of them, the file's kind before it is read, and a
// damaged length is a damage, not an end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/record/recording.h"
#include "tests/file_support.h"
#include "tests/scratch_directory.h"
#include "tests/tool_runner.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

void varint(Bytes& out, uint64_t value) {
    for (; value >= 0x80; value >>= 7) out.push_back(static_cast<uint8_t>(value | 0x80));
    out.push_back(static_cast<uint8_t>(value));
}
void zigzag(Bytes& out, int64_t value) {
    varint(out, (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}
Bytes packed(const Bytes& bytes) {
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    Bytes out(length);
    compress(out.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()));
    out.resize(length);
    return out;
}
// A block as the writer frames it: kind, length, CRC32 of kind and payload.
Bytes block(uint8_t kind, const Bytes& payload, int64_t lengthChange = 0) {
    Bytes out{kind};
    const auto length = static_cast<uint32_t>(static_cast<int64_t>(payload.size()) + lengthChange);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(length >> (8 * i)));
    uLong crc = crc32(crc32(0L, &kind, 1), payload.data(), static_cast<uInt>(payload.size()));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}
// An event block of these ops, declaring `declared` unpacked bytes (its own size by default).
Bytes events(const Bytes& ops, uint64_t declared = UINT64_MAX) {
    Bytes payload;
    varint(payload, declared == UINT64_MAX ? ops.size() : declared);
    const Bytes body = packed(ops);
    payload.insert(payload.end(), body.begin(), body.end());
    return block('E', payload);
}
Bytes closing(uint64_t covered) {
    Bytes payload;
    varint(payload, covered);
    return block('Z', payload);
}
// A read block at turn 1: path, limit, result, size, then the packed bytes.
Bytes read(uint64_t limit, int64_t result, uint64_t size, const Bytes& body) {
    Bytes payload{1, 0, 9};
    const std::string path = "map/1.map";
    payload.insert(payload.end(), path.begin(), path.end());
    varint(payload, limit);
    zigzag(payload, result);
    varint(payload, size);
    payload.insert(payload.end(), body.begin(), body.end());
    return block('R', payload);
}
// ops: 1 turn step, 6 pointer x step, 9 calendar step, 12 time step, 3 key down, 8 message.
Bytes op(uint8_t code, int64_t value, bool isSigned) {
    Bytes out{code};
    if (isSigned) zigzag(out, value);
    else varint(out, static_cast<uint64_t>(value));
    return out;
}
Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

class RecordingReader : public testing::Test {
protected:
    void SetUp() override {
        scratch = freshScratchDirectory("orv-recording-reader");
        // The start of a file the game writes: its magic, version and header.
        Recording plain;
        plain.header["backend"] = "crafted";
        std::string error;
        ASSERT_TRUE(writeRecording((scratch / "plain.orvrec").string(), plain, error)) << error;
        const Bytes whole = fileBytes(scratch / "plain.orvrec");
        const size_t headerLength = whole[9] | whole[10] << 8 | whole[11] << 16;
        start.assign(whole.begin(), whole.begin() + 8 + 9 + static_cast<std::ptrdiff_t>(headerLength));
    }
    void TearDown() override { fs::remove_all(scratch); }

    Recording readCrafted(const Bytes& blocks, bool& read, std::string& error) {
        writeFileBytes(scratch / "crafted.orvrec", join({start, blocks}));
        Recording recording;
        read = readRecording((scratch / "crafted.orvrec").string(), recording, error);
        return recording;
    }

    fs::path scratch;
    Bytes start;
};
}  // namespace

TEST_F(RecordingReader, WhatTheWriterCannotWriteIsADamageNamedByItsBlock) {
    const Bytes turn = op(1, 1, false);
    const struct Case {
        const char* what;
        Bytes blocks;
        const char* said;  // after "block N (byte B) is damaged: "
    } cases[] = {
        {"an event block said to unpack to 4.6 GB", events(turn, 4600000000u), "it says it unpacks to 4600000000 bytes"},
        {"a read said to hold 18 GB", read(18000000000u, 0, 18000000000u, {}), "its limit 18000000000 is out of range"},
        {"a read larger than its limit", read(100, 0, 101, packed(Bytes(101, 7))), "its size 101 is out of range"},
        {"a read of an unknown result", read(100, 9, 0, {}), "its result 9 is out of range"},
        {"turns past the int range", events(join({op(1, INT32_MAX - 2, false), op(1, 5, false)})),
         "its turn step 5 is out of range"},
        {"a turn that does not move", events(op(1, 0, false)), "its turn step 0 is out of range"},
        {"a pointer stepped past the int range", events(join({turn, op(6, INT32_MAX, true), op(6, 1, true)})),
         "its pointer steps out of range"},
        {"a calendar stepped past 64 bits", events(join({turn, op(9, INT64_MAX, true), op(9, INT64_MAX, true)})),
         "its calendar steps out of range"},
        {"a clock running backwards", events(join({turn, op(12, -1, true)})), "its time steps out of range"},
        {"an unknown message", events(join({turn, op(8, 77, false)})), "its message 77 is out of range"},
        {"an unknown op", events(join({turn, Bytes{0xEE}})), "it holds an unknown event code 238"},
        {"an event cut in the middle", events(Bytes{1}), "its turn step is cut"},
        {"a second header", block('H', {}), "its kind 72 is not one a recording has here"},
        {"a block of no known kind", block('Q', {}), "its kind 81 is not one a recording has here"},
        {"a closing block going back", join({events(join({turn, op(14, 9, false)})), closing(3)}),
         "its covered turn cannot be read"},
        {"an event block longer than any", block('E', Bytes(16, 0), 200 << 20),
         "its length 209715216 is more than such a block holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool read = false;
        std::string error;
        const Recording recording = readCrafted(c.blocks, read, error);
        ASSERT_TRUE(read) << error;
        EXPECT_TRUE(recording.damaged);
        const size_t colon = recording.problem.find(" is damaged: ");
        ASSERT_NE(colon, std::string::npos) << recording.problem;
        EXPECT_EQ(recording.problem.rfind("block ", 0), 0u) << recording.problem;
        EXPECT_EQ(recording.problem.substr(colon + 13), c.said);
    }
}

// A length field damaged in the middle of the file is told from a file cut
// while it was written, and a replay of either never says "all equal" with
// success for what it could not check.
TEST_F(RecordingReader, ADamagedLengthIsADamageAndACutIsACut) {
    const Bytes first = events(join({op(1, 1, false), op(3, 'A', false), op(14, 1, false)}));
    const Bytes second = events(join({op(1, 1, false), op(14, 2, false)}));
    Bytes damagedLength = join({first, second, closing(2)});
    damagedLength[1] += 40;  // the first block's length, now past the end of the file
    bool read = false;
    std::string error;
    Recording recording = readCrafted(damagedLength, read, error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(recording.damaged);
    EXPECT_NE(recording.problem.find("runs past the end of its contents"), std::string::npos) << recording.problem;

    const Bytes whole = join({first, second, closing(2)});
    recording = readCrafted(Bytes(whole.begin(), whole.end() - 12), read, error);
    ASSERT_TRUE(read) << error;
    EXPECT_FALSE(recording.damaged);
    EXPECT_EQ(recording.problem.rfind("the recording is cut in block 3", 0), 0u) << recording.problem;
    EXPECT_EQ(recording.coveredTurn, 1);

    // Bytes after the closing block.
    recording = readCrafted(join({whole, Bytes{1, 2, 3}}), read, error);
    EXPECT_TRUE(recording.damaged);
    EXPECT_EQ(recording.problem, "3 bytes follow the closing block");
    const ToolRun run = runTool("replay " + (scratch / "crafted.orvrec").string(), scratch);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.find("all equal"), std::string::npos) << run.err;
}

// A read's bytes unpack only to the size it declares, however far the
// stream would go.
TEST_F(RecordingReader, AReadUnpacksToItsOwnSizeOrNotAtAll) {
    RecordedRead bomb;
    bomb.result = gameFileRead;
    bomb.limit = 1000;
    bomb.size = 1000;
    bomb.packed = packed(Bytes(64u << 20, 0));
    Bytes bytes;
    EXPECT_FALSE(unpackRead(bomb, bytes));
    EXPECT_LE(bytes.capacity(), 1000u);
    bomb.packed = packed(Bytes(1000, 5));
    EXPECT_TRUE(unpackRead(bomb, bytes));
    EXPECT_EQ(bytes, Bytes(1000, 5));
}

// What is not a regular file is refused at once with one line: a folder, a
// device that never ends, a pipe nobody writes.
TEST_F(RecordingReader, OnlyARegularFileIsRead) {
    ASSERT_EQ(mkfifo((scratch / "pipe").c_str(), 0644), 0);
    for (const std::string& path : {scratch.string(), std::string("/dev/zero"), (scratch / "pipe").string()}) {
        SCOPED_TRACE(path);
        Recording recording;
        std::string error;
        EXPECT_FALSE(readRecording(path, recording, error));
        EXPECT_EQ(error, "'" + path + "' is not a file that can be read");
        const ToolRun run = runTool("replay " + path, scratch);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "orv-tool: " + error + "\n");
    }
}
