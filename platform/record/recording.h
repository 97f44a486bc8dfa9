// A recording of one session: what the game was answered when it asked the
// machine, in the order it asked, and where in the loop it asked. The file is
// a version and then blocks, each with its length and a CRC32, written as the
// session goes on; a file cut anywhere still holds every block before the cut.
// The header names the game's version and its saved layout; a recording of
// another layout cannot be replayed.
#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/world_hash.h"
#include "platform/platform.h"

inline constexpr uint32_t recordingVersion = 2;
// A world hash is kept after every this many turns.
inline constexpr int hashInterval = 30;
// The longest recording a replay reads, far past what hours of play write.
inline constexpr size_t recordingLimit = size_t{1} << 30;

// Where in the loop something happened. A turn begins at the first message
// taken after a frame was shown (turn 0 is start-up, before the loop);
// `pause` counts the pauses of the turn so far, so (7, 2) is the stretch
// after the second pause of turn 7.
struct LoopPlace {
    int32_t turn = 0;
    int32_t pause = 0;
    friend bool operator==(const LoopPlace&, const LoopPlace&) = default;
    friend auto operator<=>(const LoopPlace&, const LoopPlace&) = default;
};

struct RecordedEvent {
    enum Kind : uint8_t {
        key,       // code: the virtual key; value: what keyIsDown answers from here on
        pointerX,  // value: what pointerX answers from here on
        pointerY,
        message,   // value: a quit or close message taken here
        calendar,  // value: the next calendarSeconds answer
        read,      // code: index into reads; the next readGameFile answer
        hash,      // code: index into hashes, the world after turn place.turn - 1 (taken as turn place.turn begins)
        finalHash, // code: index into hashes, the world as the loop ended
        time,      // value: milliseconds of the session's clock so far
        newGame,   // a new game was begun: value the seed, code the gap attempts (for readers)
        window,    // code: a WindowAnswerSource; value: packWindowAnswer of what the backend left
    };
    Kind kind;
    LoopPlace place;
    int32_t code = 0;
    int64_t value = 0;
};

// The settings the window backend may change: the scale it gave (a display
// too small for the one asked lowers it) and whether it is fullscreen.
enum WindowAnswerSource : int32_t {
    answerStart = 0,    // what the session began with
    answerOpen = 1,     // what a window opening left, recorded at every opening
    answerMessage = 2,  // what taking a message changed (the fullscreen key), only when it did
};
struct WindowAnswer {
    int32_t scale = 0;
    int32_t fullscreen = 0;
    friend bool operator==(const WindowAnswer&, const WindowAnswer&) = default;
};
inline int64_t packWindowAnswer(const WindowAnswer& answer) {
    return static_cast<int64_t>(static_cast<uint32_t>(answer.scale)) | static_cast<int64_t>(answer.fullscreen) << 32;
}
inline WindowAnswer unpackWindowAnswer(int64_t value) {
    return {static_cast<int32_t>(value & 0xFFFFFFFF), static_cast<int32_t>(value >> 32)};
}

// A file the game read, as it got it: its bytes are kept compressed.
struct RecordedRead {
    std::string path;              // relative to where saves go, or to the data directory, when under it
    uint64_t limit = 0;
    int32_t result = 0;            // a GameFileRead value
    uint64_t size = 0;             // bytes handed back
    std::vector<uint8_t> packed;   // zlib stream of those bytes
};

struct Recording {
    std::map<std::string, std::string> header;
    std::vector<RecordedEvent> events;
    std::vector<RecordedRead> reads;
    std::vector<WorldHashes> hashes;  // every part, also those the file left as they were
    int32_t coveredTurn = 0;   // every event up to the end of this turn is held
    bool closed = false;       // the session's closing block was reached
    bool damaged = false;      // reading stopped at a block that fails its check
    std::string problem;       // why reading stopped early: a damaged block, a cut
    std::string note;          // made by another version of the game (with the same layout)
};

// Reads a recording. False when the file cannot be read, is no recording at
// all or was made with another saved layout; a damaged or cut block ends the
// reading with `problem` set and everything before it kept.
bool readRecording(const std::string& path, Recording& recording, std::string& error);
// The same of a file's bytes already in memory; `path` names it in the words.
bool readRecordingBytes(const std::vector<uint8_t>& data, const std::string& path, Recording& recording,
                        std::string& error);
// Only the header, without reading the rest of the file; false when there is none.
bool readRecordingHeader(const std::string& path, Recording& recording, std::string& error);
// The bytes of a read, unpacked; false when they do not unpack to their size.
bool unpackRead(const RecordedRead& read, std::vector<uint8_t>& bytes);
bool packBytes(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& packed);

// Writes recordings block by block.
class RecordingWriter {
public:
    ~RecordingWriter();
    bool open(const std::string& path, const std::map<std::string, std::string>& header, std::string& error);
    void add(const RecordedEvent& event);
    // The parts that changed since the last hashes written, all of them the first time.
    void addHashes(const LoopPlace& place, bool final, const WorldHashes& hashes);
    // A read goes in a block of its own, after the events before it.
    void addRead(const LoopPlace& place, const RecordedRead& read);
    // Ends the open block with "all is held up to the end of `coveredTurn`"
    // and hands it to the system; `sync` also waits for the disk.
    void flush(int32_t coveredTurn, bool sync);
    // The closing block; the file is then complete.
    void close(int32_t coveredTurn);
    bool isOpen() const { return file != nullptr; }
    bool failed() const { return writeFailed; }
    uint64_t bytesWritten() const { return written; }

private:
    void writeBlock(uint8_t kind, const std::vector<uint8_t>& payload);
    void moveTo(const LoopPlace& to);
    std::FILE* file = nullptr;
    std::vector<uint8_t> pending;  // events of the open block, unpacked
    LoopPlace place;               // of the last event encoded
    int64_t lastX = 0, lastY = 0, lastCalendar = 0, lastTime = 0;
    WorldHashes lastHashes;
    bool hashesWritten = false;
    bool writeFailed = false;
    uint64_t written = 0;
};

// Writes a whole recording in one go (tests and tools that change one).
bool writeRecording(const std::string& path, const Recording& recording, std::string& error);

// The recording as an input script for orv-tool run (see parseInputScript),
// which replays it to the same world. What a script cannot hold (the bytes a
// load read) is said in comments and in `notes`.
std::string recordingAsScript(const Recording& recording, std::vector<std::string>& notes);
