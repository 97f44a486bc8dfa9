// Input scripts: keys and pointer positions by loop turn, for orv-tool run,
// the tests and the web page's test mode.
#pragma once
#include <string>
#include <vector>

// One line of an input script: from turn `turn` on, `keys` are down (or up),
// or the pointer stands at frame-buffer pixel (x, y).
struct ScriptLine {
    enum Kind { down, up, pointer } kind;
    int turn;
    std::vector<int> keys;
    int x = 0;
    int y = 0;
};

// Parses "K down NAME...", "K up NAME...", "K pointer X Y" lines ('#' starts
// a comment). On error returns false with a one-line message.
bool parseInputScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error);
