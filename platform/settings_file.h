// The player's settings file, orv.conf: one "key = value" a line, '#'
// starting a comment (a whole line, or after a blank to the line's end),
// blank lines allowed. What the player wrote is
// kept as written; a changed setting rewrites only its own line.
#pragma once
#include <string>
#include <vector>

struct SettingsFile {
    std::string path;
    std::vector<std::string> lines;  // the file as read, without line ends
    bool unreadable = false;         // the file is there but was not read: never written over
};

struct SettingEntry {
    std::string key;
    std::string value;
    int line;  // 1 for the first
};

// The largest file read; anything longer is not a settings file.
inline constexpr size_t settingsFileLimit = 64 * 1024;

// $XDG_CONFIG_HOME/orv/orv.conf, or ~/.config/orv/orv.conf; empty without
// either. Only an absolute XDG_CONFIG_HOME counts.
std::string settingsFilePath(const char* xdgConfigHome, const char* home);
// `text` without the blanks (and a Windows line end) around it.
std::string trimmed(const std::string& text);

// Reads the file at file.path: its entries in order, and the numbers of the
// lines that are neither an entry, a comment nor blank. A missing file is an
// empty one; false, with the reason, for a file that cannot be read or is
// too long (it is then marked unreadable, and never written over).
bool readSettingsFile(SettingsFile& file, std::vector<SettingEntry>& entries, std::vector<int>& damaged,
                      std::string& error);

// Sets key to value: the last line that sets key is rewritten, or a line is
// added at the end. The file is written beside itself and renamed into
// place, so it is whole at every moment; its folder is made when missing.
bool writeSetting(SettingsFile& file, const std::string& key, const std::string& value, std::string& error);
