#include "platform/record/recording.h"

#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
constexpr char magic[4] = {'O', 'R', 'V', 'R'};
constexpr size_t blockHead = 9;  // kind, length, checksum

enum BlockKind : uint8_t { headerBlock = 'H', eventBlock = 'E', readBlock = 'R', closingBlock = 'Z' };

// The event codes inside an event block. Places are written only when they
// change, as a step from the place before.
enum Op : uint8_t {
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

std::string hexWord(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

void putVarint(std::vector<uint8_t>& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}
void putSigned(std::vector<uint8_t>& out, int64_t value) {
    putVarint(out, (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}
void putWord(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Reads what putVarint and friends wrote; any overrun marks the reader bad.
struct ByteReader {
    const uint8_t* at;
    const uint8_t* end;
    bool bad = false;
    uint64_t varint() {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at >= end) break;
            const uint8_t byte = *at++;
            value |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return value;
        }
        bad = true;
        return 0;
    }
    int64_t signedVarint() {
        const uint64_t raw = varint();
        return static_cast<int64_t>(raw >> 1) ^ -static_cast<int64_t>(raw & 1);
    }
    uint64_t word(int bytes) {
        if (end - at < bytes) {
            bad = true;
            at = end;
            return 0;
        }
        uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(*at++) << (8 * i);
        return value;
    }
    std::string text() {
        const uint64_t length = varint();
        if (bad || static_cast<uint64_t>(end - at) < length) {
            bad = true;
            return {};
        }
        std::string value(reinterpret_cast<const char*>(at), static_cast<size_t>(length));
        at += length;
        return value;
    }
};

uint32_t checksum(uint8_t kind, const uint8_t* payload, size_t size) {
    uLong crc = crc32(0L, &kind, 1);
    return static_cast<uint32_t>(crc32(crc, payload, static_cast<uInt>(size)));
}

// The running state an event block is decoded against, kept from block to block.
struct DecodeState {
    LoopPlace place;
    int64_t x = 0, y = 0, calendarAnswer = 0, time = 0;
    WorldHashes hashes;
};

constexpr uint64_t allParts = (1u << worldPartCount) - 1;

bool decodeEvents(ByteReader in, DecodeState& state, Recording& recording) {
    auto add = [&](RecordedEvent::Kind kind, int32_t code, int64_t value) {
        recording.events.push_back({kind, state.place, code, value});
    };
    while (in.at < in.end && !in.bad) {
        const uint8_t op = *in.at++;
        switch (op) {
            case opTurn:
                state.place.turn += static_cast<int32_t>(in.varint());
                state.place.pause = 0;
                break;
            case opPause: state.place.pause = static_cast<int32_t>(in.varint()); break;
            case opKeyDown:
            case opKeyUp: {
                const auto key = static_cast<int32_t>(in.word(1));
                add(RecordedEvent::key, key, op == opKeyDown ? 1 : 0);
                break;
            }
            case opKeyValue: {
                const auto key = static_cast<int32_t>(in.word(1));
                add(RecordedEvent::key, key, in.signedVarint());
                break;
            }
            case opPointerX: add(RecordedEvent::pointerX, 0, state.x += in.signedVarint()); break;
            case opPointerY: add(RecordedEvent::pointerY, 0, state.y += in.signedVarint()); break;
            case opMessage: add(RecordedEvent::message, 0, static_cast<int64_t>(in.varint())); break;
            case opCalendar: add(RecordedEvent::calendar, 0, state.calendarAnswer += in.signedVarint()); break;
            case opHashes:
            case opFinalHashes: {
                const uint64_t mask = in.varint();
                if (mask & ~allParts) return false;
                for (int part = 0; part < worldPartCount; ++part)
                    if (mask >> part & 1) state.hashes.part[part] = in.word(8);
                add(op == opHashes ? RecordedEvent::hash : RecordedEvent::finalHash,
                    static_cast<int32_t>(recording.hashes.size()), static_cast<int64_t>(mask));
                recording.hashes.push_back(state.hashes);
                break;
            }
            case opWindow: {
                const auto source = static_cast<int32_t>(in.word(1));
                WindowAnswer answer;
                answer.scale = static_cast<int32_t>(in.varint());
                answer.fullscreen = static_cast<int32_t>(in.word(1));
                add(RecordedEvent::window, source, packWindowAnswer(answer));
                break;
            }
            case opTime: add(RecordedEvent::time, 0, state.time += in.signedVarint()); break;
            case opNewGame: {
                const int64_t seed = in.signedVarint();
                add(RecordedEvent::newGame, static_cast<int32_t>(in.varint()), seed);
                break;
            }
            case opCovered: recording.coveredTurn = static_cast<int32_t>(in.varint()); break;
            default: return false;
        }
    }
    return !in.bad;
}

bool readHeaderFields(ByteReader in, std::map<std::string, std::string>& header) {
    while (in.at < in.end && !in.bad) {
        std::string key = in.text();
        header[key] = in.text();
    }
    return !in.bad;
}

bool unpack(const uint8_t* data, size_t size, uint64_t unpackedSize, std::vector<uint8_t>& bytes) {
    bytes.resize(static_cast<size_t>(unpackedSize));
    uLongf length = static_cast<uLongf>(unpackedSize);
    if (uncompress(bytes.data(), &length, data, static_cast<uLong>(size)) != Z_OK) return false;
    return length == unpackedSize;
}
}  // namespace

bool packBytes(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& packed) {
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    packed.resize(length);
    // The fastest level: a slot file is mostly empty rows and packs well anyway.
    if (compress2(packed.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()), 1) != Z_OK) return false;
    packed.resize(length);
    return true;
}

bool unpackRead(const RecordedRead& read, std::vector<uint8_t>& bytes) {
    if (read.size == 0) {
        bytes.clear();
        return true;
    }
    return unpack(read.packed.data(), read.packed.size(), read.size, bytes);
}

bool readRecordingHeader(const std::string& path, Recording& recording, std::string& error) {
    recording = Recording{};
    // A header is a few hundred bytes; one longer than this is no header.
    constexpr size_t longestHeader = 1 << 16;
    std::vector<uint8_t> start;
    readFileFromDisk(path, start, 8 + blockHead + longestHeader);
    if (start.size() < 8 + blockHead || std::memcmp(start.data(), magic, 4) != 0) {
        error = "'" + path + "' is not a recording";
        return false;
    }
    ByteReader head{start.data() + 8, start.data() + 8 + blockHead};
    const auto kind = static_cast<uint8_t>(head.word(1));
    const auto length = static_cast<size_t>(head.word(4));
    const auto sum = static_cast<uint32_t>(head.word(4));
    const uint8_t* payload = start.data() + 8 + blockHead;
    if (kind != headerBlock || length > start.size() - 8 - blockHead || checksum(kind, payload, length) != sum ||
        !readHeaderFields(ByteReader{payload, payload + length}, recording.header)) {
        error = "'" + path + "' holds no readable header";
        return false;
    }
    return true;
}

bool readRecording(const std::string& path, Recording& recording, std::string& error) {
    recording = Recording{};
    std::vector<uint8_t> data;
    if (!readWholeFile(path, data, recordingLimit, error)) return false;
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
        if (data.size() - at < blockHead) {
            recording.problem = "the recording is cut in " + name;
            break;
        }
        ByteReader head{data.data() + at, data.data() + at + blockHead};
        const auto kind = static_cast<uint8_t>(head.word(1));
        const auto length = static_cast<size_t>(head.word(4));
        const auto sum = static_cast<uint32_t>(head.word(4));
        if (data.size() - at - blockHead < length) {
            recording.problem = "the recording is cut in " + name;
            break;
        }
        const uint8_t* payload = data.data() + at + blockHead;
        if (checksum(kind, payload, length) != sum) {
            recording.problem = name + " is damaged: its checksum does not match";
            recording.damaged = true;
            break;
        }
        at += blockHead + length;
        ByteReader in{payload, payload + length};
        bool good = true;
        if (kind == headerBlock) {
            good = readHeaderFields(in, recording.header);
        } else if (kind == eventBlock) {
            const uint64_t unpackedSize = in.varint();
            std::vector<uint8_t> ops;
            good = !in.bad && unpack(in.at, static_cast<size_t>(in.end - in.at), unpackedSize, ops) &&
                   decodeEvents(ByteReader{ops.data(), ops.data() + ops.size()}, state, recording);
        } else if (kind == readBlock) {
            RecordedEvent event{RecordedEvent::read, {}, static_cast<int32_t>(recording.reads.size()), 0};
            event.place.turn = static_cast<int32_t>(in.varint());
            event.place.pause = static_cast<int32_t>(in.varint());
            RecordedRead read;
            read.path = in.text();
            read.limit = in.varint();
            read.result = static_cast<int32_t>(in.signedVarint());
            read.size = in.varint();
            read.packed.assign(in.at, in.end);
            good = !in.bad;
            if (good) {
                recording.reads.push_back(std::move(read));
                recording.events.push_back(event);
            }
        } else if (kind == closingBlock) {
            recording.coveredTurn = static_cast<int32_t>(in.varint());
            recording.closed = !in.bad;
            good = !in.bad;
        } else {
            good = false;
        }
        if (!good) {
            recording.problem = name + " is damaged: its contents cannot be read";
            recording.damaged = true;
            break;
        }
        if (recording.closed) break;
    }
    if (recording.header.empty()) {
        error = "'" + path + "' holds no readable header" + (recording.problem.empty() ? "" : ": " + recording.problem);
        return false;
    }
    if (recording.problem.empty() && !recording.closed)
        recording.problem = "the recording ends without its closing block";
    const auto madeBy = recording.header.find("game version");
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

RecordingWriter::~RecordingWriter() {
    if (file) std::fclose(file);
}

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
    std::fflush(file);
    return true;
}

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

void RecordingWriter::add(const RecordedEvent& event) {
    moveTo(event.place);
    switch (event.kind) {
        case RecordedEvent::key:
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
            putSigned(pending, event.value);
            putVarint(pending, static_cast<uint64_t>(event.code));
            break;
        case RecordedEvent::read: break;  // reads come through addRead
    }
}

void RecordingWriter::addRead(const LoopPlace& at, const RecordedRead& read) {
    if (!file) return;
    if (!pending.empty()) {
        std::vector<uint8_t> packed;
        std::vector<uint8_t> payload;
        putVarint(payload, pending.size());
        if (packBytes(pending, packed)) payload.insert(payload.end(), packed.begin(), packed.end());
        writeBlock(eventBlock, payload);
        pending.clear();
    }
    std::vector<uint8_t> payload;
    putVarint(payload, static_cast<uint64_t>(at.turn));
    putVarint(payload, static_cast<uint64_t>(at.pause));
    putVarint(payload, read.path.size());
    payload.insert(payload.end(), read.path.begin(), read.path.end());
    putVarint(payload, read.limit);
    putSigned(payload, read.result);
    putVarint(payload, read.size);
    payload.insert(payload.end(), read.packed.begin(), read.packed.end());
    writeBlock(readBlock, payload);
    std::fflush(file);
}

void RecordingWriter::flush(int32_t coveredTurn, bool sync) {
    if (!file) return;
    pending.push_back(opCovered);
    putVarint(pending, static_cast<uint64_t>(coveredTurn));
    std::vector<uint8_t> packed;
    std::vector<uint8_t> payload;
    putVarint(payload, pending.size());
    if (!packBytes(pending, packed)) writeFailed = true;
    payload.insert(payload.end(), packed.begin(), packed.end());
    writeBlock(eventBlock, payload);
    pending.clear();
    if (std::fflush(file) != 0) writeFailed = true;
    if (sync) fdatasync(fileno(file));
}

void RecordingWriter::close(int32_t coveredTurn) {
    if (!file) return;
    flush(coveredTurn, false);
    std::vector<uint8_t> payload;
    putVarint(payload, static_cast<uint64_t>(coveredTurn));
    writeBlock(closingBlock, payload);
    if (std::fclose(file) != 0) writeFailed = true;
    file = nullptr;
}

void RecordingWriter::writeBlock(uint8_t kind, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> head;
    putWord(head, kind, 1);
    putWord(head, payload.size(), 4);
    putWord(head, checksum(kind, payload.data(), payload.size()), 4);
    if (std::fwrite(head.data(), 1, head.size(), file) != head.size()) writeFailed = true;
    if (!payload.empty() && std::fwrite(payload.data(), 1, payload.size(), file) != payload.size())
        writeFailed = true;
    written += head.size() + payload.size();
}

bool writeRecording(const std::string& path, const Recording& recording, std::string& error) {
    RecordingWriter writer;
    if (!writer.open(path, recording.header, error)) return false;
    // Covered turns are marked where the next turn's events begin.
    int32_t covered = 0;
    for (const RecordedEvent& event : recording.events) {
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
