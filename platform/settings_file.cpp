/*
 * Reads the settings file into lines and entries, and writes one changed setting back.
 * readSettingsFile fills file.lines and parses each line; writeSetting edits those same lines and
 * writes them all out, so it needs a read of the same SettingsFile first, or the settings already
 * on disk would be lost. Both go through parseEntry and commentStart, and so agree on where key,
 * value and comment lie.
 */
#include "platform/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace fs = std::filesystem;

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    // Without this, a text of blanks alone would make substr throw, as first would be npos.
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

namespace {

// Where an entry line's comment starts, or npos: a '#' after a blank that
// follows the value; a value of "#" alone is the key of that name.
size_t commentStart(const std::string& line) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return std::string::npos;
    // Starts two past the '=' so that line[i - 1] is already part of the value. In "k = red # x"
    // the '#' at 8 follows "red" and starts a comment; in "k = #" nothing but a blank precedes it,
    // so it is the value.
    for (size_t i = equals + 2; i < line.size(); ++i)
        if (line[i] == '#' && (line[i - 1] == ' ' || line[i - 1] == '\t') &&
            !trimmed(line.substr(equals + 1, i - equals - 1)).empty())
            return i;
    return std::string::npos;
}

// The key of an entry line; empty for a comment, a blank or a damaged line.
bool parseEntry(const std::string& line, std::string& key, std::string& value) {
    // Splits at the first '=', so a value may hold more of them: "a = b=c" gives "b=c".
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    key = trimmed(line.substr(0, equals));
    const size_t comment = commentStart(line);
    value = trimmed(line.substr(equals + 1, comment == std::string::npos ? std::string::npos : comment - equals - 1));
    if (key.empty()) return false;
    // A blank or '#' inside the key makes the line damaged, as in "big k = 2".
    for (char c : key)
        if (c == ' ' || c == '\t' || c == '#') return false;
    return true;
}

bool isCommentOrBlank(const std::string& line) {
    const std::string text = trimmed(line);
    return text.empty() || text[0] == '#';
}

// Builds the path part by part, as mkdir makes only one level at a time; new folders are open to
// their owner alone.
bool makeFolder(const fs::path& folder, std::string& error) {
    fs::path built;
    for (const fs::path& part : folder) {
        built /= part;
        std::error_code ignored;
        if (fs::is_directory(built, ignored)) continue;
        // EEXIST is accepted because another program may have made the folder since the check
        // above.
        if (mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + built.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

}  // namespace

std::string settingsFilePath(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome && xdgConfigHome[0] == '/') return (fs::path(xdgConfigHome) / "orv/orv.conf").string();
    if (home && home[0]) return (fs::path(home) / ".config/orv/orv.conf").string();
    return "";
}

bool readSettingsFile(SettingsFile& file, std::vector<SettingEntry>& entries, std::vector<int>& damaged,
                      std::string& error) {
    file.lines.clear();
    file.unreadable = false;
    entries.clear();
    damaged.clear();
    std::error_code ignored;
    // symlink_status looks at the link itself, so a link whose target is gone goes on to the read
    // instead of passing for a missing file.
    if (!fs::exists(fs::symlink_status(file.path, ignored))) return true;  // nothing set yet
    std::string text;
    if (!readWholeFile(file.path, text, settingsFileLimit, error)) {
        file.unreadable = true;
        return false;
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a line end. "a\n\nb" gives "a", "" and "b", and a final '\n' adds
        // no empty line.
        if (end == std::string::npos) end = text.size();
        file.lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (size_t i = 0; i < file.lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string& line = file.lines[i];
        if (isCommentOrBlank(line)) continue;
        std::string key, value;
        if (parseEntry(line, key, value) && line.find('\0') == std::string::npos)
            entries.push_back({key, value, number});
        else
            damaged.push_back(number);
    }
    return true;
}

bool writeSetting(SettingsFile& file, const std::string& key, const std::string& value, std::string& error) {
    if (file.path.empty()) {
        error = "no home directory to keep the settings in";
        return false;
    }
    if (file.unreadable) {
        error = file.path + " could not be read, so it is left as it is";
        return false;
    }
    const std::string entry = key + " = " + value;
    bool replaced = false;
    // Runs from the last line to the first; testing before the decrement keeps the unsigned i from
    // wrapping below 0. With "a = 1" and then "a = 2", only the second is rewritten.
    for (size_t i = file.lines.size(); i-- > 0 && !replaced;) {
        std::string lineKey, lineValue;
        if (!isCommentOrBlank(file.lines[i]) && parseEntry(file.lines[i], lineKey, lineValue) && lineKey == key) {
            const size_t comment = commentStart(file.lines[i]);
            // Keeps the player's comment: "k = 2 # big" set to 3 becomes "k = 3   # big".
            file.lines[i] = comment == std::string::npos ? entry : entry + "   " + file.lines[i].substr(comment);
            replaced = true;
        }
    }
    if (!replaced) file.lines.push_back(entry);
    std::string text;
    for (const std::string& line : file.lines) text += line + "\n";

    const fs::path target(file.path);
    // file.lines already holds the change, so after a failure from here on, the next successful
    // write carries it too.
    if (!makeFolder(target.parent_path(), error)) return false;
    return writeWholeFile(file.path, text.data(), text.size(), error);
}
