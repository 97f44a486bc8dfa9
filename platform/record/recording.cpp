/*
 * Turns a session's events into a compact binary file and back. After a magic and a version word
 * come blocks with kind, length and checksum: one header, then packed events and file reads in the
 * order of play, then a closing block. RecordingWriter gathers ops in a pending buffer, which it
 * packs at a flush or before a read. readRecordingBytes checks each block before decoding it and
 * stops at the first bad one, keeping what it has. Many values are written as steps from the one
 * before, so the writer's last values and the reader's DecodeState must change by the same ops,
 * from block to block.
 */
#include "platform/record/recording.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
constexpr char magic[4] = {'O', 'R', 'V', 'R'};
// One byte of kind, then four each of length and checksum, lowest byte first.
constexpr size_t blockHead = 9;  // kind, length, checksum

// These letters stand in the files, so changing one makes existing recordings unreadable.
enum BlockKind : uint8_t { headerBlock = 'H', eventBlock = 'E', readBlock = 'R', closingBlock = 'Z' };

// The event codes inside an event block. Places are written only when they
// change, as a step from the place before.
enum Op : uint8_t {
    // The codes stand in the files and follow from the order here: a new op belongs at the end,
    // since one put in between would shift the codes after it.
    opTurn = 1,      // turn += n, pause = 0
    opPause,         // pause = n
    opKeyDown,       // key
    opKeyUp,         // key
    opKeyValue,      // key, value
    opPointerX,      // step from the last x
    opPointerY,
    opMessage,
    opCalendar,      // step from the last answer
    opHashes,        // mask of the parts held, then 8 bytes for each, lowest part first
    opFinalHashes,   // the same, as the loop ended
    opTime,          // step in milliseconds
    opNewGame,       // seed, gap attempts
    opCovered,       // every event up to the end of this turn is held
    opWindow,        // source, scale, fullscreen
};

// Leading zeros keep the width at 16 digits, so that equal fingerprints give equal text;
// readRecordingBytes compares them as text.
std::string hexWord(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Seven bits to a byte, lowest first, with the top bit set on all but the last: 300 becomes 0xAC
// 0x02. A full 64-bit value takes 10 bytes.
void putVarint(std::vector<uint8_t>& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}
// Moves the sign into the lowest bit, so that small steps in either direction stay short: 0, -1,
// 1, -2 become 0, 1, 2, 3. The shift by 63 gives all ones for a negative value, which flips the
// other bits.
void putSigned(std::vector<uint8_t>& out, int64_t value) {
    putVarint(out, (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}
// Lowest byte first, whatever the machine's own order.
void putWord(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Reads what putVarint and friends wrote; any overrun marks the reader bad.
struct ByteReader {
    // The bytes still to be read. They belong to the caller and must outlive the reader.
    const uint8_t* at;
    const uint8_t* end;
    // Stays set once set, so several fields may be read in a row and checked once after the last.
    bool bad = false;
    uint64_t varint() {
        uint64_t value = 0;
        // The shifts run from 0 to 63, ten bytes in all. A number that still goes on after the
        // tenth is bad, just as one that is cut short.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at >= end) break;
            const uint8_t byte = *at++;
            value |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return value;
        }
        bad = true;
        return 0;
    }
    uint64_t word(int bytes) {
        if (end - at < bytes) {
            bad = true;
            // Leaves nothing for later reads, which would otherwise take up the leftover bytes as
            // if they were whole fields.
            at = end;
            return 0;
        }
        uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(*at++) << (8 * i);
        return value;
    }
    std::string text() {
        const uint64_t length = varint();
        // The length is held against the bytes left before it is used, so neither the copy nor the
        // move of at can pass the end.
        if (bad || static_cast<uint64_t>(end - at) < length) {
            bad = true;
            return {};
        }
        std::string value(reinterpret_cast<const char*>(at), static_cast<size_t>(length));
        at += length;
        return value;
    }
};

// Takes in the kind byte as well as the payload. The length is not summed, but a wrong one makes
// the sum run over the wrong bytes.
uint32_t checksum(uint8_t kind, const uint8_t* payload, size_t size) {
    uLong crc = crc32(0L, &kind, 1);
    return static_cast<uint32_t>(crc32(crc, payload, static_cast<uInt>(size)));
}

// The running state an event block is decoded against, kept from block to block.
struct DecodeState {
    // Where the last turn or pause op left the loop; decoded events are given this place.
    LoopPlace place;
    // The values that steps are added to. The writer keeps the same numbers on its side, and both
    // must be changed by the same events.
    int64_t x = 0, y = 0, calendarAnswer = 0, time = 0;
    // Holds the parts a hash event leaves out because they have not changed.
    WorldHashes hashes;
    size_t unpackedBytes = 0;  // of every event block so far
};

// One bit for each part: three parts would give binary 111.
constexpr uint64_t allParts = (1u << worldPartCount) - 1;

// What the game's own writer can put in a file, and so all a reader takes.
// Sizes are checked before anything is allocated for them, and numbers before
// any arithmetic on them.
constexpr uint64_t largestTurn = INT32_MAX - 1;        // turns and pauses: the replay counts one further
constexpr size_t largestHeader = 64 * 1024;            // a few names and values
constexpr size_t largestEventBlock = 16u << 20;        // unpacked: a second or 60 turns of events
// Needed beside the bound on one block, since many blocks within that bound can still add up to
// too much.
constexpr size_t largestEventBytes = 256u << 20;       // unpacked, of all event blocks together
constexpr uint64_t largestRead = 64u << 20;            // a slot file (30 MB) is the largest file the game reads
constexpr size_t largestPath = 4096;
constexpr size_t largestReadCount = 1u << 16;          // each one a load, which takes seconds
constexpr size_t largestEventCount = 1u << 24;         // some 80 hours of play
constexpr size_t largestHashCount = 1u << 20;          // one each 30 turns: 11 days of play
constexpr int64_t largestWindowScale = 16;

// Reads one op's numbers, each checked against its bounds; the first that
// fails names what is wrong.
struct Decoder {
    // Its own copy of the reader, so whoever made the Decoder must go on reading through this one.
    ByteReader in;
    // State and recording are the caller's: what earlier ops changed stays changed when a later
    // one fails.
    DecodeState& state;
    Recording& recording;
    std::string problem;

    // Returns false so that a check can end with it. The first reason is kept, as later ones may
    // only follow from it.
    bool fail(const std::string& why) {
        if (problem.empty()) problem = why;
        return false;
    }
    // A whole number from `low` to `high`.
    bool number(const char* what, int64_t low, int64_t high, int64_t& value, bool isSigned) {
        const uint64_t raw = in.varint();
        if (in.bad) return fail(std::string("its ") + what + " is cut");
        if (isSigned) {
            // Undoes putSigned: a raw 3 is 1 ^ -1, which is -2, and a raw 4 is 2 ^ 0, which is 2.
            value = static_cast<int64_t>(raw >> 1) ^ -static_cast<int64_t>(raw & 1);
        } else {
            // Beyond this the cast would give a negative number, and the message below would name
            // a value that is not in the file.
            if (raw > static_cast<uint64_t>(INT64_MAX)) return fail(std::string("its ") + what + " is out of range");
            value = static_cast<int64_t>(raw);
        }
        if (value < low || value > high) return fail(std::string("its ") + what + " " + std::to_string(value) + " is out of range");
        return true;
    }
    // A plain byte, not a varint, to match putWord with a length of 1. It cannot be negative, so
    // only the upper bound is tested.
    bool byte(const char* what, int64_t high, int64_t& value) {
        value = static_cast<int64_t>(in.word(1));
        if (in.bad) return fail(std::string("its ") + what + " is cut");
        if (value > high) return fail(std::string("its ") + what + " " + std::to_string(value) + " is out of range");
        return true;
    }
    // A step from `last`, which stays within low .. high.
    bool step(const char* what, int64_t low, int64_t high, int64_t& last) {
        int64_t change = 0, sum = 0;
        if (!number(what, INT64_MIN, INT64_MAX, change, true)) return false;
        // The builtin reports a sum that does not fit 64 bits, where plain signed addition would
        // be undefined. For the time, held at 0 or more, a step of -600 from 500 is refused and
        // last stays at 500.
        if (__builtin_add_overflow(last, change, &sum) || sum < low || sum > high)
            return fail(std::string("its ") + what + " steps out of range");
        last = sum;
        return true;
    }
    bool add(RecordedEvent::Kind kind, int64_t code, int64_t value) {
        if (recording.events.size() >= largestEventCount) return fail("it holds more events than a replay takes");
        recording.events.push_back({kind, state.place, static_cast<int32_t>(code), value});
        return true;
    }

    // Each case must read just what RecordingWriter puts after that code, in the same order;
    // otherwise the bytes that follow would be taken for op codes. The && chains keep that order
    // and add no event once a number has failed.
    bool op(uint8_t code) {
        int64_t a = 0, b = 0, c = 0;
        switch (code) {
            case opTurn:
                // A step of at least 1 means that turns only go forward. The upper bound is what
                // is left up to largestTurn, so the sum below fits 32 bits.
                if (!number("turn step", 1, static_cast<int64_t>(largestTurn) - state.place.turn, a, false)) return false;
                state.place = {static_cast<int32_t>(state.place.turn + a), 0};
                return true;
            case opPause:
                // Written whole rather than as a step, and not allowed to go back within a turn.
                if (!number("pause", state.place.pause, static_cast<int64_t>(largestTurn), a, false)) return false;
                state.place.pause = static_cast<int32_t>(a);
                return true;
            case opKeyDown:
            case opKeyUp: return byte("key", virtualKeyCount - 1, a) && add(RecordedEvent::key, a, code == opKeyDown ? 1 : 0);
            case opKeyValue:
                return byte("key", virtualKeyCount - 1, a) && number("key state", INT32_MIN, INT32_MAX, b, true) &&
                       add(RecordedEvent::key, a, b);
            case opPointerX: return step("pointer", INT32_MIN, INT32_MAX, state.x) && add(RecordedEvent::pointerX, 0, state.x);
            case opPointerY: return step("pointer", INT32_MIN, INT32_MAX, state.y) && add(RecordedEvent::pointerY, 0, state.y);
            case opMessage: return number("message", messageOther, messageClose, a, false) && add(RecordedEvent::message, 0, a);
            case opCalendar:
                return step("calendar", INT64_MIN, INT64_MAX, state.calendarAnswer) &&
                       add(RecordedEvent::calendar, 0, state.calendarAnswer);
            case opHashes:
            case opFinalHashes: {
                if (!number("hash parts", 0, static_cast<int64_t>(allParts), a, false)) return false;
                // A part whose bit is clear keeps its hash from the event before: mask 5 reads
                // parts 0 and 2 and leaves the rest.
                for (int part = 0; part < worldPartCount; ++part)
                    if (a >> part & 1) state.hashes.part[part] = in.word(8);
                if (in.bad) return fail("its hashes are cut");
                if (recording.hashes.size() >= largestHashCount) return fail("it holds more hashes than a replay takes");
                // The event's code is the index its hashes are about to get, so the size is taken
                // before they are pushed. Its value is the mask.
                if (!add(code == opHashes ? RecordedEvent::hash : RecordedEvent::finalHash,
                         static_cast<int64_t>(recording.hashes.size()), a))
                    return false;
                recording.hashes.push_back(state.hashes);
                return true;
            }
            case opWindow: {
                if (!byte("window answer", answerMessage, a) || !number("window scale", 1, largestWindowScale, b, false) ||
                    !byte("fullscreen", 1, c))
                    return false;
                WindowAnswer answer;
                answer.scale = static_cast<int32_t>(b);
                answer.fullscreen = static_cast<int32_t>(c);
                return add(RecordedEvent::window, a, packWindowAnswer(answer));
            }
            case opTime: return step("time", 0, INT64_MAX, state.time) && add(RecordedEvent::time, 0, state.time);
            case opNewGame:
                // The seed comes first in the file but becomes the event's value, and the gap
                // attempts become its code.
                return number("seed", INT32_MIN, INT32_MAX, a, true) && number("gap attempts", 0, INT32_MAX, b, false) &&
                       add(RecordedEvent::newGame, b, a);
            case opCovered:
                // Updates the recording without adding an event. The covered turn may repeat or
                // grow, but not go back.
                if (!number("covered turn", recording.coveredTurn, static_cast<int64_t>(largestTurn), a, false)) return false;
                recording.coveredTurn = static_cast<int32_t>(a);
                return true;
            default: return fail("it holds an unknown event code " + std::to_string(code));
        }
    }
};

// Decodes one event block's ops; the reason for the first that cannot be, or "".
std::string decodeEvents(ByteReader in, DecodeState& state, Recording& recording) {
    // No count precedes the ops: they run until the bytes are used up, and an op cut short fails
    // on its own numbers.
    Decoder decoder{in, state, recording, {}};
    while (decoder.in.at < decoder.in.end)
        if (!decoder.op(*decoder.in.at++)) return decoder.problem;
    return {};
}

// Inflates exactly `unpackedSize` bytes, which the caller has bounded; any
// other length is a damage.
bool unpack(const uint8_t* data, size_t size, uint64_t unpackedSize, std::vector<uint8_t>& bytes) {
    // The wider of the two bounds, for reads; event blocks were already held to their smaller one.
    if (unpackedSize > largestRead || size > UINT32_MAX) return false;
    bytes.resize(static_cast<size_t>(unpackedSize));
    uLongf length = static_cast<uLongf>(unpackedSize);
    // An empty buffer still needs somewhere to point.
    uint8_t none = 0;
    // uncompress fails when the contents need more room than the buffer has, or when the stream is
    // cut. The comparison after it catches contents that are shorter than stated.
    if (uncompress(unpackedSize ? bytes.data() : &none, &length, data, static_cast<uLong>(size)) != Z_OK) return false;
    return length == unpackedSize;
}

// Where a zlib stream that starts at `data` ends, when it ends before `size`
// bytes: the sign of a block whose length was damaged rather than cut off.
bool streamEndsWithin(const uint8_t* data, size_t size) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    // The output is overwritten round after round, as only the place where the stream ends
    // matters.
    uint8_t scratch[16384];
    stream.next_in = const_cast<uint8_t*>(data);
    stream.avail_in = static_cast<uInt>(std::min<size_t>(size, UINT32_MAX));
    int status = Z_OK;
    // Bounded like any unpacking: no more than the largest block could hold.
    for (uint64_t out = 0; status == Z_OK && out <= largestRead; out += sizeof scratch - stream.avail_out) {
        stream.next_out = scratch;
        stream.avail_out = sizeof scratch;
        status = inflate(&stream, Z_NO_FLUSH);
    }
    // Input left after the end of the stream belongs to later blocks, so the stated length was
    // wrong. A stream that ends with the last byte does not count.
    const bool ended = status == Z_STREAM_END && stream.avail_in > 0;
    inflateEnd(&stream);
    return ended;
}
}  // namespace

bool packBytes(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& packed) {
    // The worst case for this many bytes, so compress2 cannot run out of room.
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    // Left unwritten until packed into: a 30 MB slot packs to a few hundred
    // kilobytes, and only the pages the packing writes are ever touched.
    const std::unique_ptr<Bytef[]> room(new Bytef[length]);
    // The fastest level: a slot file is mostly empty rows and packs well anyway.
    if (compress2(room.get(), &length, bytes.data(), static_cast<uLong>(bytes.size()), 1) != Z_OK) return false;
    packed.assign(room.get(), room.get() + length);
    return true;
}

// Size 0 is answered without looking at the packed bytes. Reads that failed come this way too,
// because readRead accepts no other size for them.
bool unpackRead(const RecordedRead& read, std::vector<uint8_t>& bytes) {
    if (read.size == 0) {
        bytes.clear();
        return true;
    }
    return unpack(read.packed.data(), read.packed.size(), read.size, bytes);
}

namespace {

// Whether the zlib stream of an event or read block, which the block cut off
// would leave unfinished, ends before the `size` bytes that are there.
bool packedStreamEndsWithin(uint8_t kind, const uint8_t* payload, size_t size) {
    // Steps over the plain fields in front of the packed bytes.
    ByteReader fields{payload, payload + size};
    if (kind == eventBlock) {
        fields.varint();
    } else if (kind == readBlock) {
        // Turn, pause, path, limit, result and size, in the order addRead writes them.
        fields.varint(), fields.varint(), fields.text(), fields.varint(), fields.varint(), fields.varint();
    } else {
        return false;
    }
    // When the fields themselves are cut there is no stream to judge by, and the block counts as
    // cut.
    return !fields.bad && streamEndsWithin(fields.at, static_cast<size_t>(fields.end - fields.at));
}

// The largest payload a block of each kind can have; a longer one is damaged.
size_t largestPayload(uint8_t kind) {
    switch (kind) {
        case headerBlock: return largestHeader;
        // Ten bytes for the longest varint, then the worst case of packing.
        case eventBlock: return 10 + compressBound(static_cast<uLong>(largestEventBlock));
        case readBlock: return 40 + largestPath + compressBound(static_cast<uLong>(largestRead));
        case closingBlock: return 10;
        // No known kind has a bound of 0, so this is how readRecordingBytes tells an unknown one.
        default: return 0;
    }
}

// A header's names and values; the reason it cannot be read, or "".
std::string readHeader(ByteReader in, Recording& recording) {
    while (in.at < in.end) {
        std::string key = in.text();
        std::string value = in.text();
        if (in.bad) return "its names and values are cut";
        // Stored only when both halves were whole. A name that comes twice keeps the later value.
        recording.header[std::move(key)] = std::move(value);
    }
    return {};
}

std::string readEvents(ByteReader in, DecodeState& state, Recording& recording) {
    const uint64_t unpackedSize = in.varint();
    if (in.bad) return "its size is cut";
    if (unpackedSize > largestEventBlock) return "it says it unpacks to " + std::to_string(unpackedSize) + " bytes";
    // The block's own bound was tested first, so this sum stays far from overflowing.
    if (state.unpackedBytes + unpackedSize > largestEventBytes) return "its events are more than a replay takes";
    state.unpackedBytes += static_cast<size_t>(unpackedSize);
    std::vector<uint8_t> ops;
    if (!unpack(in.at, static_cast<size_t>(in.end - in.at), unpackedSize, ops))
        return "it does not unpack to its " + std::to_string(unpackedSize) + " bytes";
    return decodeEvents(ByteReader{ops.data(), ops.data() + ops.size()}, state, recording);
}

// Decodes one file read into an event and a RecordedRead, leaving the bytes packed for unpackRead.
std::string readRead(ByteReader in, DecodeState& state, Recording& recording) {
    if (recording.reads.size() >= largestReadCount) return "it is more reads than a replay takes";
    // Borrowed for its checked numbers; no op is decoded with it.
    Decoder numbers{in, state, recording, {}};
    int64_t turn = 0, pause = 0, limit = 0, result = 0, size = 0;
    // A read may not lie before the place of the last op: on the same turn its pause may not go
    // back, on a later turn it may start from 0. state.place is not moved, because addRead does
    // not move the writer's place either, and the next turn step still counts from the last op.
    if (!numbers.number("turn", state.place.turn, static_cast<int64_t>(largestTurn), turn, false) ||
        !numbers.number("pause", turn == state.place.turn ? state.place.pause : 0, static_cast<int64_t>(largestTurn),
                        pause, false))
        return numbers.problem;
    RecordedRead read;
    // Taken apart by hand, since text() knows nothing of largestPath.
    const uint64_t pathLength = numbers.in.varint();
    if (numbers.in.bad || pathLength > largestPath || pathLength > static_cast<uint64_t>(numbers.in.end - numbers.in.at))
        return "its path is cut or too long";
    read.path.assign(reinterpret_cast<const char*>(numbers.in.at), static_cast<size_t>(pathLength));
    numbers.in.at += pathLength;
    // Only a successful read may have bytes, and no more of them than the limit it was asked with.
    if (!numbers.number("limit", 0, static_cast<int64_t>(largestRead) + 1, limit, false) ||
        !numbers.number("result", gameFileRead, gameFileUnreadable, result, true) ||
        !numbers.number("size", 0, result == gameFileRead ? limit : 0, size, false))
        return numbers.problem;
    read.limit = static_cast<uint64_t>(limit);
    read.result = static_cast<int32_t>(result);
    read.size = static_cast<uint64_t>(size);
    read.packed.assign(numbers.in.at, numbers.in.end);
    // The code is the index the read gets when it is pushed below; writeRecording finds it again
    // by this.
    recording.events.push_back({RecordedEvent::read, {static_cast<int32_t>(turn), static_cast<int32_t>(pause)},
                                static_cast<int32_t>(recording.reads.size()), 0});
    recording.reads.push_back(std::move(read));
    return {};
}
}  // namespace

// Reads the names and values alone, without decoding any events, which is enough to learn when a
// recording was made.
bool readRecordingHeader(const std::string& path, Recording& recording, std::string& error) {
    recording = Recording{};
    std::vector<uint8_t> start;
    // No more than the largest header can need. Any result but unreadable goes on, to be judged by
    // the bytes that came.
    const int read = readFileFromDisk(path, start, 8 + blockHead + largestHeader);
    if (read == gameFileUnreadable) {
        error = "'" + path + "' is not a file that can be read";
        return false;
    }
    if (start.size() < 8 + blockHead || std::memcmp(start.data(), magic, 4) != 0) {
        error = "'" + path + "' is not a recording";
        return false;
    }
    // The version in bytes 4 to 7 is stepped over without a check.
    ByteReader head{start.data() + 8, start.data() + 8 + blockHead};
    const auto kind = static_cast<uint8_t>(head.word(1));
    const auto length = static_cast<size_t>(head.word(4));
    const auto sum = static_cast<uint32_t>(head.word(4));
    const uint8_t* payload = start.data() + 8 + blockHead;
    // The length must be tested before the checksum, which reads that many bytes.
    if (kind != headerBlock || length > start.size() - 8 - blockHead || checksum(kind, payload, length) != sum ||
        !readHeader(ByteReader{payload, payload + length}, recording).empty()) {
        error = "'" + path + "' holds no readable header";
        return false;
    }
    return true;
}

bool readRecording(const std::string& path, Recording& recording, std::string& error) {
    recording = Recording{};
    std::vector<uint8_t> data;
    if (!readWholeFile(path, data, recordingLimit, error)) return false;
    return readRecordingBytes(data, path, recording, error);
}

// Returns false when the data is no recording, is of another version, or has no usable header or a
// different saved layout. Otherwise a cut or damaged file still gives true, with problem set and
// everything decoded up to that point kept.
bool readRecordingBytes(const std::vector<uint8_t>& data, const std::string& path, Recording& recording,
                        std::string& error) {
    recording = Recording{};
    if (data.size() < 8 || std::memcmp(data.data(), magic, 4) != 0) {
        error = "'" + path + "' is not a recording";
        return false;
    }
    ByteReader versionReader{data.data() + 4, data.data() + 8};
    const auto version = static_cast<uint32_t>(versionReader.word(4));
    if (version != recordingVersion) {
        error = "'" + path + "' is a recording of version " + std::to_string(version) + ", not " +
                std::to_string(recordingVersion);
        return false;
    }
    DecodeState state;
    size_t at = 8;
    for (int block = 1; at < data.size(); ++block) {
        const std::string name = "block " + std::to_string(block) + " (byte " + std::to_string(at) + ")";
        // Damage means that the bytes say something wrong, a cut that they stop too soon. Both
        // fill in problem, but only damage sets the flag.
        auto damaged = [&](const std::string& why) {
            recording.problem = name + " is damaged: " + why;
            recording.damaged = true;
        };
        // Not even a whole block head is left, so there is no length to judge by and it counts as
        // a cut.
        if (data.size() - at < blockHead) {
            recording.problem = "the recording is cut in " + name;
            break;
        }
        ByteReader head{data.data() + at, data.data() + at + blockHead};
        // Three statements in the order writeBlock puts the fields; each read moves the reader on.
        const auto kind = static_cast<uint8_t>(head.word(1));
        const auto length = static_cast<size_t>(head.word(4));
        const auto sum = static_cast<uint32_t>(head.word(4));
        const uint8_t* payload = data.data() + at + blockHead;
        const size_t left = data.size() - at - blockHead;
        // The header comes first and only first; every block is no longer
        // than its kind can be.
        if (largestPayload(kind) == 0 || (kind == headerBlock) != (block == 1)) {
            damaged("its kind " + std::to_string(kind) + " is not one a recording has " +
                    (block == 1 ? "first" : "here"));
            break;
        }
        if (length > largestPayload(kind)) {
            damaged("its length " + std::to_string(length) + " is more than such a block holds");
            break;
        }
        if (left < length) {
            // Cut while being written, unless what follows ends where a
            // length that was damaged would not have said.
            if (packedStreamEndsWithin(kind, payload, left)) {
                damaged("its length " + std::to_string(length) + " runs past the end of its contents");
                break;
            }
            recording.problem = "the recording is cut in " + name;
            break;
        }
        // Possible only now that the whole payload is known to be there. A matching sum does not
        // replace the bounds tested in decoding.
        if (checksum(kind, payload, length) != sum) {
            damaged("its checksum does not match");
            break;
        }
        // Moved on before decoding. The name was made from the old position, so a message still
        // gives the block's first byte.
        at += blockHead + length;
        ByteReader in{payload, payload + length};
        std::string why;
        if (kind == headerBlock) {
            why = readHeader(in, recording);
        } else if (kind == eventBlock) {
            why = readEvents(in, state, recording);
        } else if (kind == readBlock) {
            why = readRead(in, state, recording);
        } else {
            // One number and nothing after it, which may not be below a turn the event blocks have
            // already covered.
            const uint64_t covered = in.varint();
            if (in.bad || in.at != in.end || covered > largestTurn || covered < static_cast<uint64_t>(recording.coveredTurn))
                why = "its covered turn cannot be read";
            else
                recording.coveredTurn = static_cast<int32_t>(covered), recording.closed = true;
        }
        if (!why.empty()) {
            damaged(why);
            break;
        }
        if (recording.closed) break;
    }
    // Bytes after the closing block are no part of any session.
    if (recording.closed && at < data.size()) {
        recording.problem = std::to_string(data.size() - at) + " bytes follow the closing block";
        recording.damaged = true;
    }
    if (recording.header.empty()) {
        error = "'" + path + "' holds no readable header" + (recording.problem.empty() ? "" : ": " + recording.problem);
        return false;
    }
    if (recording.problem.empty() && !recording.closed)
        recording.problem = "the recording ends without its closing block";
    const auto madeBy = recording.header.find("game version");
    // The layout decides whether the recording is accepted. A game version that differs only
    // leaves a note.
    const auto layout = recording.header.find("saved layout");
    const std::string recordedBy = madeBy == recording.header.end() ? "of an unnamed version" : madeBy->second;
    const std::string ours = hexWord(savedLayoutFingerprint());
    if (layout == recording.header.end() || layout->second != ours) {
        error = "'" + path + "' was recorded by ORV " + recordedBy + " with saved layout " +
                (layout == recording.header.end() ? std::string("(none named)") : layout->second) +
                "; this is ORV " + gameVersion() + " with saved layout " + ours + ", which cannot replay it";
        return false;
    }
    if (recordedBy != gameVersion())
        recording.note = "recorded by ORV " + recordedBy + ", replayed by ORV " + gameVersion() +
                         " with the same saved layout";
    return true;
}

// A file still open here never went through close: whatever is pending is dropped and no closing
// block is written, which a reader reports as its problem.
RecordingWriter::~RecordingWriter() {
    if (file) std::fclose(file);
}

// Returns false only when the file cannot be created; an existing one is overwritten. Later write
// errors set writeFailed and are asked for at the end.
bool RecordingWriter::open(const std::string& path, const std::map<std::string, std::string>& header,
                           std::string& error) {
    file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::vector<uint8_t> start(magic, magic + 4);
    putWord(start, recordingVersion, 4);
    if (std::fwrite(start.data(), 1, start.size(), file) != start.size()) writeFailed = true;
    written += start.size();
    std::map<std::string, std::string> named = header;
    // A value already in the header stays, so a recording that writeRecording writes again keeps
    // the version and layout it was made under.
    named.try_emplace("game version", gameVersion());
    named.try_emplace("saved layout", hexWord(savedLayoutFingerprint()));
    std::vector<uint8_t> payload;
    for (const auto& [key, value] : named) {
        putVarint(payload, key.size());
        payload.insert(payload.end(), key.begin(), key.end());
        putVarint(payload, value.size());
        payload.insert(payload.end(), value.begin(), value.end());
    }
    writeBlock(headerBlock, payload);
    // Hands the header to the system at once, so the file can be recognised before the first
    // events are flushed.
    std::fflush(file);
    return true;
}

// Must run before an op is pushed, since the op takes its place from here. A turn step sets the
// pause to 0 on both sides: from turn 7, pause 2, going to turn 8, pause 0 writes only a step of
// 1, while pause 3 there adds a pause op. Places must not go back, because the reader refuses both
// a negative step and a smaller pause.
void RecordingWriter::moveTo(const LoopPlace& to) {
    if (to.turn != place.turn) {
        pending.push_back(opTurn);
        putVarint(pending, static_cast<uint64_t>(to.turn - place.turn));
        place = {to.turn, 0};
    }
    if (to.pause != place.pause) {
        pending.push_back(opPause);
        putVarint(pending, static_cast<uint64_t>(to.pause));
        place.pause = to.pause;
    }
}

// Writes only the parts that differ from the last hashes written, and all of them the first time.
// If only part 1 has changed, the mask is 2 and one 8-byte hash follows. An unchanged world still
// writes its op, with mask 0, so each call gives one event.
void RecordingWriter::addHashes(const LoopPlace& at, bool final, const WorldHashes& hashes) {
    moveTo(at);
    uint64_t mask = 0;
    for (int part = 0; part < worldPartCount; ++part)
        if (!hashesWritten || hashes.part[part] != lastHashes.part[part]) mask |= uint64_t{1} << part;
    pending.push_back(final ? opFinalHashes : opHashes);
    putVarint(pending, mask);
    for (int part = 0; part < worldPartCount; ++part)
        if (mask >> part & 1) putWord(pending, hashes.part[part], 8);
    lastHashes = hashes;
    hashesWritten = true;
}

// Turns an event into the op that Decoder::op reads back. It goes into pending and reaches the
// file at the next flush or read.
void RecordingWriter::add(const RecordedEvent& event) {
    moveTo(event.place);
    switch (event.kind) {
        case RecordedEvent::key:
            // The usual answers 0 and 1 are told by the op itself and take two bytes; other values
            // need the longer form.
            if (event.value == 0 || event.value == 1) {
                pending.push_back(event.value ? opKeyDown : opKeyUp);
                putWord(pending, static_cast<uint64_t>(event.code), 1);
            } else {
                pending.push_back(opKeyValue);
                putWord(pending, static_cast<uint64_t>(event.code), 1);
                putSigned(pending, event.value);
            }
            break;
        case RecordedEvent::pointerX:
            pending.push_back(opPointerX);
            // A step is mostly shorter than the position: from 640 to 637 it is -3, a single byte.
            putSigned(pending, event.value - lastX);
            lastX = event.value;
            break;
        case RecordedEvent::pointerY:
            pending.push_back(opPointerY);
            putSigned(pending, event.value - lastY);
            lastY = event.value;
            break;
        case RecordedEvent::message:
            pending.push_back(opMessage);
            putVarint(pending, static_cast<uint64_t>(event.value));
            break;
        case RecordedEvent::calendar:
            pending.push_back(opCalendar);
            putSigned(pending, event.value - lastCalendar);
            lastCalendar = event.value;
            break;
        case RecordedEvent::window: {
            const WindowAnswer answer = unpackWindowAnswer(event.value);
            pending.push_back(opWindow);
            putWord(pending, static_cast<uint64_t>(event.code), 1);
            putVarint(pending, static_cast<uint64_t>(answer.scale));
            putWord(pending, static_cast<uint64_t>(answer.fullscreen), 1);
            break;
        }
        case RecordedEvent::hash:
        case RecordedEvent::finalHash: break;  // hashes come through addHashes
        case RecordedEvent::time:
            pending.push_back(opTime);
            putSigned(pending, event.value - lastTime);
            lastTime = event.value;
            break;
        case RecordedEvent::newGame:
            pending.push_back(opNewGame);
            // Seed first, then attempts, as the decoder reads them.
            putSigned(pending, event.value);
            putVarint(pending, static_cast<uint64_t>(event.code));
            break;
        case RecordedEvent::read: break;  // reads come through addRead
    }
}

void RecordingWriter::addRead(const LoopPlace& at, const RecordedRead& read) {
    if (!file) return;
    // Events gathered so far go out first, so that the blocks stand in the order of play. No
    // covered turn is claimed, since the current one may still be open.
    if (!pending.empty()) {
        std::vector<uint8_t> packed;
        std::vector<uint8_t> payload;
        putVarint(payload, pending.size());
        if (packBytes(pending, packed)) payload.insert(payload.end(), packed.begin(), packed.end());
        writeBlock(eventBlock, payload);
        pending.clear();
    }
    std::vector<uint8_t> payload;
    // The place is written whole and not through moveTo, so the place that later steps count from
    // stays where the last op left it, as it does in readRead.
    putVarint(payload, static_cast<uint64_t>(at.turn));
    putVarint(payload, static_cast<uint64_t>(at.pause));
    putVarint(payload, read.path.size());
    payload.insert(payload.end(), read.path.begin(), read.path.end());
    putVarint(payload, read.limit);
    // Signed, because readRead takes it back as a signed number.
    putSigned(payload, read.result);
    putVarint(payload, read.size);
    payload.insert(payload.end(), read.packed.begin(), read.packed.end());
    writeBlock(readBlock, payload);
    std::fflush(file);
}

void RecordingWriter::flush(int32_t coveredTurn, bool sync) {
    if (!file) return;
    // Belongs to no place, so moveTo is not needed. It also means that a flush with no events
    // still writes a block.
    pending.push_back(opCovered);
    putVarint(pending, static_cast<uint64_t>(coveredTurn));
    std::vector<uint8_t> packed;
    std::vector<uint8_t> payload;
    putVarint(payload, pending.size());
    if (!packBytes(pending, packed)) writeFailed = true;
    payload.insert(payload.end(), packed.begin(), packed.end());
    writeBlock(eventBlock, payload);
    pending.clear();
    // fflush hands the bytes to the system, where they outlive this process; fdatasync also waits
    // for the disk to take them.
    if (std::fflush(file) != 0) writeFailed = true;
    if (sync) fdatasync(fileno(file));
}

// Flushes the rest, then writes the closing block that tells a finished recording from a cut one.
// A second call finds no file and does nothing.
void RecordingWriter::close(int32_t coveredTurn) {
    if (!file) return;
    flush(coveredTurn, false);
    std::vector<uint8_t> payload;
    putVarint(payload, static_cast<uint64_t>(coveredTurn));
    writeBlock(closingBlock, payload);
    // Bytes still buffered are written here, so this too can fail.
    if (std::fclose(file) != 0) writeFailed = true;
    file = nullptr;
}

void RecordingWriter::writeBlock(uint8_t kind, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> head;
    // Kind, length and checksum, in the order the readers take them.
    putWord(head, kind, 1);
    putWord(head, payload.size(), 4);
    putWord(head, checksum(kind, payload.data(), payload.size()), 4);
    if (std::fwrite(head.data(), 1, head.size(), file) != head.size()) writeFailed = true;
    if (!payload.empty() && std::fwrite(payload.data(), 1, payload.size(), file) != payload.size())
        writeFailed = true;
    // Counted whether or not the writes went through.
    written += head.size() + payload.size();
}

// Sends a recording held in memory through the same writer as a live session, in the order of its
// events. Reading turns covered marks into a number and not into events, so they are set anew on
// the way.
bool writeRecording(const std::string& path, const Recording& recording, std::string& error) {
    RecordingWriter writer;
    if (!writer.open(path, recording.header, error)) return false;
    // Covered turns are marked where the next turn's events begin.
    int32_t covered = 0;
    for (const RecordedEvent& event : recording.events) {
        // When the first event of turn 61 comes, turn 60 is complete and is claimed. Turns beyond
        // coveredTurn are not, since the recording does not vouch for them.
        if (event.place.turn - 1 > covered && event.place.turn - 1 <= recording.coveredTurn) {
            writer.flush(event.place.turn - 1, false);
            covered = event.place.turn - 1;
        }
        if (event.kind == RecordedEvent::read)
            writer.addRead(event.place, recording.reads[static_cast<size_t>(event.code)]);
        else if (event.kind == RecordedEvent::hash || event.kind == RecordedEvent::finalHash)
            writer.addHashes(event.place, event.kind == RecordedEvent::finalHash,
                             recording.hashes[static_cast<size_t>(event.code)]);
        else
            writer.add(event);
    }
    // A recording that was never closed gets a last flush but no closing block, so it reads back
    // as unclosed.
    if (recording.closed)
        writer.close(recording.coveredTurn);
    else
        writer.flush(recording.coveredTurn, false);
    if (writer.failed()) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}
