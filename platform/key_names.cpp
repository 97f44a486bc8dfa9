/*
 * Translates key names to virtual key codes and back, and keeps a replacement label for each key.
 * Single characters are converted by arithmetic on their codes, longer names by a linear search of
 * one table that serves both directions. Labels sit in an array indexed by virtual key, and
 * readers get a pointer into it.
 */
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace {
struct NamedKey {
    const char* name;
    int key;
};

// Both lookups stop at the first match, so if two entries shared a key the earlier name would be
// the one reported.
const NamedKey namedKeys[] = {
    {"F1", vkF1}, {"F2", vkF2}, {"F3", vkF3}, {"F4", vkF4}, {"F5", vkF5},
    {"Up", vkUp}, {"Down", vkDown}, {"Left", vkLeft}, {"Right", vkRight},
    {"Escape", vkEscape}, {"Return", vkReturn}, {"Control", vkControl},
    {"Backspace", vkBackspace}, {"Space", vkSpace}, {"Tab", vkTab},
    {"KeypadPlus", vkKeypadPlus}, {"KeypadMinus", vkKeypadMinus},
    {"KeypadMultiply", vkKeypadMultiply}, {"KeypadDivide", vkKeypadDivide},
    {"MouseLeft", vkMouseLeft}, {"MouseRight", vkMouseRight}, {"MouseMiddle", vkMouseMiddle},
    {"PageUp", vkPageUp}, {"PageDown", vkPageDown}, {"Home", vkHome}, {"End", vkEnd}, {"Period", vkPeriod},
};

// Letters take rows 0 to 25 and digits 26 to 35, so '7' uses row 33. Only the first character is
// ever written; static zero initialisation supplies the terminator.
char letterNames[36][2];
std::string boundLabels[virtualKeyCount];
}  // namespace

void setBoundKeyLabel(int virtualKey, const std::string& label) {
    if (virtualKey > 0 && virtualKey < virtualKeyCount) boundLabels[virtualKey] = label;
}

// The pointer refers to the stored string, so it holds only until that key's label is set again.
// An empty label counts as none.
const char* boundKeyLabel(int virtualKey) {
    if (virtualKey <= 0 || virtualKey >= virtualKeyCount || boundLabels[virtualKey].empty()) return nullptr;
    return boundLabels[virtualKey].c_str();
}

int virtualKeyFromName(const std::string& name) {
    // A one-character name never reaches the table, and lower-case letters are refused: "a" gives
    // -1.
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'A' && c <= 'Z') return c;
        if (c >= '0' && c <= '9') return c;
        return -1;
    }
    for (const NamedKey& named : namedKeys)
        if (name == named.name) return named.key;
    return -1;
}

const char* virtualKeyName(int virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        char* name = letterNames[virtualKey - 'A'];
        name[0] = static_cast<char>(virtualKey);
        return name;
    }
    if (virtualKey >= '0' && virtualKey <= '9') {
        char* name = letterNames[26 + virtualKey - '0'];
        name[0] = static_cast<char>(virtualKey);
        return name;
    }
    for (const NamedKey& named : namedKeys)
        if (named.key == virtualKey) return named.name;
    return "?";
}
