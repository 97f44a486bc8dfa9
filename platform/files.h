// Whole files: read in one go, and written whole or not at all. Every file
// the game, its tools and its tests read or write whole goes through here; a
// recording, written as play goes, keeps its own appending writer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// How a read went.
enum GameFileRead : int {
    gameFileRead = 0,      // bytes holds the file
    gameFileNotRead = 1,   // no such file in a folder that exists
    gameFileUnopened = 2,  // cannot be opened at all: no folder, or none that can be entered
    gameFileUnreadable = 3,  // something is there, but not a regular file, or it cannot be read
};

// At most `limit` bytes of the file at path: a longer file comes back cut at
// limit, which its caller rejects by its length. A pipe or a device in the
// file's place is turned away without waiting on it. Only what the file
// holds is allocated, whatever the limit.
int readFileFromDisk(const std::string& path, std::vector<uint8_t>& bytes, size_t limit);
// The same for a caller that wants one line on failure: false with error
// "cannot read 'PATH'", "'PATH' is not a file that can be read" or "'PATH' is
// longer than LIMIT bytes".
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit, std::string& error);
bool readWholeFile(const std::string& path, std::string& text, size_t limit, std::string& error);

// Files the game reads whole (the slot a load reads) come through
// readGameFile, so that a recording can keep what was read and a replay can
// hand it back.
int readGameFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit);
// What a read that answered `read` (not gameFileRead) says of `path`.
std::string readFailure(const std::string& path, int read);
// Replaces where readGameFile reads from; nullptr goes back to readFileFromDisk.
using GameFileReader = int (*)(const std::string& path, std::vector<uint8_t>& bytes, size_t limit);
void setGameFileReader(GameFileReader reader);

// A file written in pieces under a temporary name beside its place, and put
// there only once every byte is in and has reached the disk: a crash, a full
// disk or a failed write leaves the old file as it was, or no file, never a
// cut one.
struct FileWriter {
    int fd = -1;
    std::string path;
    std::string temporaryPath;  // path + ".partial" (and digits while a folder takes that name)
    std::string notice;         // what the write found in its way and left alone
    int64_t written = 0;
    bool failed = false;        // a write went wrong; nothing more is written
    std::string reason;         // why, in the system's words
};
// What an earlier write left under the temporary name goes first. False, with
// the reason in error, when the temporary file cannot be made.
bool beginFile(FileWriter& writer, const std::string& path, std::string& error);
void writeToFile(FileWriter& writer, const void* data, size_t size);
// Marks the file as failed with its reason (the first reason is kept): the
// finish then removes it.
void failFile(FileWriter& writer, const std::string& why);
// Syncs, closes and renames the file into place when nothing failed, else
// removes it; false with the reason in error.
bool finishFile(FileWriter& writer, std::string& error);

// A whole file in one step; false with error "cannot write 'PATH': REASON".
bool writeWholeFile(const std::string& path, const void* data, size_t size, std::string& error);
inline bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    return writeWholeFile(path, bytes.data(), bytes.size(), error);
}

// Removes what older versions of the game left under numbered temporary
// names beside path (1.map.partial17); only path's own leftovers.
void removeNumberedTemporaries(const std::string& path);

// A file-size limit makes a write fail instead of ending the program: called
// at the start of every program that writes files.
void ignoreFileSizeSignal();
