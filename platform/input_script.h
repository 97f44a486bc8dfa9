// Input scripts: keys and pointer positions by loop turn, for orv-tool run,
// the tests and the web page's test mode.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The longest input script read from a file.
inline constexpr size_t inputScriptLimit = size_t{64} << 20;

// One line of an input script: from turn `turn` on (after its `pause`-th
// pause when that is not 0), `keys` are down (or up), or the pointer stands
// at frame-buffer pixel (x, y), or the calendar answers `seconds` in turn
// (the last one from then on), or a quit or close message arrives.
struct ScriptLine {
    enum Kind { down, up, pointer, calendar, quitRequest, closeRequest } kind;
    int turn;
    std::vector<int> keys;
    int x = 0;
    int y = 0;
    int pause = 0;
    std::vector<int64_t> seconds;
};

// Parses "K down NAME...", "K up NAME...", "K pointer X Y", "K clock T...",
// "K quit" and "K close" lines ('#' starts a comment); "K.P" in place of K
// means after the P-th pause of turn K. On error returns false with a
// one-line message.
bool parseInputScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error);
