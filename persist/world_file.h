// Slot files: the world's byte image written and read whole or in steps.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/world.h"
#include "platform/files.h"

// The slot file is one world image (base/world.h lists its blocks).
inline constexpr int64_t worldFileSize = worldImageSize();

// Writes the current tables and the three saved variables; false on failure
// (nothing is left behind on failure, and an existing file stays as it was).
bool writeWorldFile(const std::string& path, std::string& error);
// Reads a whole world; false, with the tables untouched, when the file cannot
// be read, is not exactly worldFileSize bytes long or fails checkWorldImage.
bool readWorldFile(const std::string& path, std::string& error);

// The same in steps, for a save that shows its progress between them. The
// file is written under a temporary name beside its place and only put there
// whole; until then the old file stays as it was.
using WorldFileWriter = FileWriter;
// False, with the reason in error, when the temporary file cannot be made.
bool beginWorldFile(WorldFileWriter& writer, const std::string& path, std::string& error);
// Terrain cells first .. first + length - 1; the pieces must follow each other.
void writeWorldTerrain(WorldFileWriter& writer, int64_t first, int64_t length);
// Every block after the terrain, in file order.
void writeWorldTables(WorldFileWriter& writer);
// Puts the file in place when every byte of the image went in and reached the
// disk, else removes it; error says why not.
bool finishWorldFile(WorldFileWriter& writer, std::string& error);

// Reads a whole image through readGameFile; false when the file cannot be
// read or is not exactly one image long. `read` says how the read went.
bool readWorldImage(const std::string& path, std::vector<uint8_t>& image, std::string& error, int& read);
// Copies from a checked image into the tables, in the same steps as the writer.
void copyWorldTerrain(const std::vector<uint8_t>& image, int64_t first, int64_t length);
void copyWorldTables(const std::vector<uint8_t>& image);
