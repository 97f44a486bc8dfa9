// The world's byte image: the slot file layout, 30,279,451 bytes.
#pragma once
#include <cstdint>
#include <string>

inline constexpr int64_t worldFileSize = 30279451;

// Length of the image the current table sizes give (worldFileSize).
int64_t worldImageSize();

// Writes the current tables and the three saved variables; false on failure
// (nothing is left behind on failure, and an existing file stays as it was).
bool writeWorldFile(const std::string& path, std::string& error);
// Reads a whole world; false, with the tables untouched, when the file cannot
// be read or is not exactly worldFileSize bytes long.
bool readWorldFile(const std::string& path, std::string& error);
