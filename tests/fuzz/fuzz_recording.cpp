// libFuzzer: a recording as a stranger could send it, read by the reader,
// written out as a script, and every read it holds unpacked.
//
// The blocks' checksums are made right before reading (a CRC of random
// bytes would turn nearly every input away at its first block), except for
// one input in sixteen (by its length), which is read as it is.
// The corpus holds recordings the game wrote.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/record/recording.h"

namespace {
constexpr size_t blockHead = 9;  // kind, length, checksum

// Each block's checksum over its kind and as much of its payload as there is.
void makeChecksumsRight(std::vector<uint8_t>& data) {
    for (size_t at = 8; at + blockHead <= data.size();) {
        uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length |= static_cast<uint32_t>(data[at + 1 + i]) << (8 * i);
        const size_t payload = std::min<size_t>(length, data.size() - at - blockHead);
        uLong crc = crc32(crc32(0L, &data[at], 1), data.data() + at + blockHead, static_cast<uInt>(payload));
        for (int i = 0; i < 4; ++i) data[at + 5 + i] = static_cast<uint8_t>(crc >> (8 * i));
        at += blockHead + payload;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::vector<uint8_t> data(bytes, bytes + size);
    if ((size & 15) != 15) makeChecksumsRight(data);
    Recording recording;
    std::string error;
    if (!readRecordingBytes(data, "input", recording, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    // What the reader took must be what the rest may trust.
    for (const RecordedEvent& event : recording.events) {
        if (event.kind == RecordedEvent::read && (event.code < 0 || static_cast<size_t>(event.code) >= recording.reads.size()))
            std::abort();
        if ((event.kind == RecordedEvent::hash || event.kind == RecordedEvent::finalHash) &&
            (event.code < 0 || static_cast<size_t>(event.code) >= recording.hashes.size()))
            std::abort();
        if (event.place.turn < 0 || event.place.pause < 0) std::abort();
    }
    if (recording.coveredTurn < 0 || (recording.damaged && recording.problem.empty())) std::abort();
    std::vector<std::string> notes;
    const std::string script = recordingAsScript(recording, notes);
    // Every line is a comment or one the printer made: a turn, then a word.
    for (size_t line = 0; line < script.size(); line = script.find('\n', line) + 1) {
        if (script[line] != '#' && !(script[line] >= '1' && script[line] <= '9')) std::abort();
        if (script.find('\n', line) == std::string::npos) break;
    }
    for (const std::string& note : notes)
        if (note.find('\n') != std::string::npos) std::abort();
    std::vector<uint8_t> unpacked;
    for (const RecordedRead& read : recording.reads)
        if (unpackRead(read, unpacked) && unpacked.size() != read.size) std::abort();
    return 0;
}
