#include "persist/world_file.h"

// Not written yet.
bool writeWorldFile(const std::string&, std::string& error) {
    error = "world files are not written yet";
    return false;
}
bool readWorldFile(const std::string&, std::string& error) {
    error = "world files are not read yet";
    return false;
}
